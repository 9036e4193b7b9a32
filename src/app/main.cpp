// Zelvor: one running instance per user. A later launch hands its request (bring the window
// forward, or `--add-selection TEXT` as a new task) to the running one and exits.
#include "app/LaunchRequest.h"
#include "app/ZelvorMacApp.h"
#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/foundation/ApplicationIdentity.h"
#include "platform/instance/InstanceLock.h"
#include "platform/instance/SingleInstanceClient.h"
#include "platform/instance/SingleInstanceServer.h"
#include "platform/logging/StartupStages.h"

#include <QtGui/QGuiApplication>
#include <QtQuickControls2/QQuickStyle>

#include <cstdio>

int main(int argc, char *argv[])
{
    zelvor::logging::StartupStages::mark("main");
    // A later launch hands its request over before it needs a display.
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    const LaunchRequest request = LaunchRequest::parse(arguments);
    if (request.error) {
        std::fprintf(stderr, "zelvor: %s\n", qPrintable(*request.error));
        return 2;
    }
    // The claim comes first, before any slow work: of two launches in quick succession only one
    // starts, and the other hands its request over as soon as the first has opened its socket.
    using zelvor::instance::SingleInstanceClient;
    const QString socketPath = zelvor::instance::SingleInstanceServer::defaultSocketPath();
    zelvor::instance::InstanceLock claim(socketPath);
    if (!claim.tryClaim()) {
        constexpr int startingInstanceWaitMillis = 30000;
        const auto handed =
            SingleInstanceClient::sendWhenListening(request.message(), socketPath, startingInstanceWaitMillis);
        if (handed.outcome == SingleInstanceClient::Outcome::delivered)
            return 0;
        std::fprintf(stderr, "zelvor: %s\n",
                     handed.outcome == SingleInstanceClient::Outcome::refused
                         ? qPrintable(handed.error)
                         : "another Zelvor is running but does not answer");
        return 1;
    }

    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Zelvor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.zelvor.mac"));
    ApplicationIdentity::setIdentifier(QStringLiteral("com.zelvor.mac"));

    QQuickStyle::setStyle(QStringLiteral("Basic"));
    ZelvorMacApp app(nullptr);
    bool started = false;
    auto launch = [&]() -> QCoro::Task<> {
        started = co_await app.start(request.selection);
        if (!started)
            QCoreApplication::exit(1);
    };
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(launch()));
    return application.exec();
}
