// zelvor-gateway --dir <datadir>: serves the local backend's REST, auth, storage, realtime and
// web api on 127.0.0.1 at the port written in <datadir>/settings.json.
#include "GatewayModules.h"
#include "GatewayServer.h"
#include "GatewaySettings.h"
#include "SettingsWriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A socket pair used as a self-pipe: the signal handler writes one byte to the second end, and a
// QSocketNotifier on the first end wakes the event loop.
int signalPipe[2] = {-1, -1};

// Runs in signal context, so it does only a single write and never touches Qt; the written count
// is ignored.
void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(signalPipe[1], &byte, 1);
}

// Quits the event loop cleanly on SIGTERM and SIGINT so connections close in order.
void installTerminationHandler(QCoreApplication &app)
{
    // If the pair cannot be made, no handlers are installed and the signals keep their default
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] { app.quit(); });
    std::signal(SIGTERM, onTerminate);
    std::signal(SIGINT, onTerminate);
}

// The SQL driver warns when it cannot free a statement inside a transaction that already
// failed; the rollback frees them, so the warning is noise in the log.
QtMessageHandler previousHandler = nullptr;

void filterMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("Unable to free statement")))
        return;
    // Every other message goes to the handler that was installed before, when there was one.
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    // Installed before QCoreApplication is built, so messages logged during startup are filtered
    // too.
    previousHandler = qInstallMessageHandler(filterMessages);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelvor-gateway"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The local backend's gateway"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("dir"), QStringLiteral("The backend's data folder (holds settings.json)."),
                      QStringLiteral("dir")});
    parser.addOption({QStringLiteral("prepare"),
                      QStringLiteral("Create or refresh settings.json (secrets, cluster port) and exit.")});
    parser.addOption({QStringLiteral("port"), QStringLiteral("With --prepare: the port to serve on (0: any free one)."),
                      QStringLiteral("port")});
    parser.process(app);
    // Both modes need the data folder; a missing --dir exits with 2.
    if (!parser.isSet(QStringLiteral("dir"))) {
        std::fprintf(stderr, "zelvor-gateway: --dir is required\n");
        return 2;
    }

    const QString dataDir = parser.value(QStringLiteral("dir"));
    if (parser.isSet(QStringLiteral("prepare"))) {
        try {
            // -1 means no port was asked for, while 0 asks for any free port.
            const int port = parser.isSet(QStringLiteral("port")) ? parser.value(QStringLiteral("port")).toInt() : -1;
            SettingsWriter::prepare(dataDir, port);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "zelvor-gateway: %s\n", e.what());
            return 1;
        }
        return 0;
    }

    GatewaySettings settings;
    try {
        settings = GatewaySettings::load(dataDir + QStringLiteral("/settings.json"));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zelvor-gateway: %s\n", e.what());
        return 1;
    }

    GatewayServer server(std::move(settings));
    installGatewayModules(server);
    if (!server.listen())
        return 1;
    try {
        // Written after listen succeeds, so the file holds the bound port; this matters when any
        // free port was asked for.
        SettingsWriter::recordPort(dataDir, server.port());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zelvor-gateway: %s\n", e.what());
        return 1;
    }
    installTerminationHandler(app);
    // Flushed at once, so a process reading this output sees the line before the event loop
    // starts.
    std::fprintf(stdout, "zelvor-gateway listening on http://127.0.0.1:%u\n", server.port());
    std::fflush(stdout);
    return app.exec();
}
