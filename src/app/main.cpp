// Zelvor: one running instance per user. A later launch hands its request (bring the window
// forward, or `--add-selection TEXT` as a new task) to the running one and exits.
#include "app/LaunchRequest.h"
#include "app/qml/ZelvorMacApp.h"
#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/foundation/ApplicationIdentity.h"
#include "platform/instance/SingleInstanceClient.h"
#include "platform/instance/SingleInstanceServer.h"

#include <QtGui/QGuiApplication>
#include <QtQuickControls2/QQuickStyle>

#include <cstdio>

int main(int argc, char *argv[])
{
    // A later launch hands its request over before it needs a display.
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    const LaunchRequest request = LaunchRequest::parse(arguments);
    if (request.error) {
        std::fprintf(stderr, "zelvor: %s\n", qPrintable(*request.error));
        return 2;
    }
    using zelvor::instance::SingleInstanceClient;
    const auto handed =
        SingleInstanceClient::send(request.message(), zelvor::instance::SingleInstanceServer::defaultSocketPath());
    if (handed.outcome == SingleInstanceClient::Outcome::refused) {
        std::fprintf(stderr, "zelvor: %s\n", qPrintable(handed.error));
        return 1;
    }
    if (handed.outcome == SingleInstanceClient::Outcome::delivered)
        return 0;

    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Zelvor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.zelvor.mac"));
    ApplicationIdentity::setIdentifier(QStringLiteral("com.zelvor.mac"));

    QQuickStyle::setStyle(QStringLiteral("Basic"));
    ZelvorMacApp app;
    bool started = false;
    auto launch = [&]() -> QCoro::Task<> {
        started = co_await app.start(request.selection);
        if (!started)
            QCoreApplication::exit(1);
    };
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(launch()));
    return application.exec();
}
