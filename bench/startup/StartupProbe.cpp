// The application as its entry point starts it, ending with a line "first frame" once the main
// window's first frame is on screen.
#include "app/QuickMainWindow.h"
#include "app/ZelvorMacApp.h"
#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/logging/StartupStages.h"

#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Marks the first startup stage before the application object is built, so that its
    // construction is part of the staged timings.
    zelvor::logging::StartupStages::mark("main");
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Zelvor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.zelvor.mac"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    ZelvorMacApp app(nullptr);
    // Connected before start() runs, so the window that start() creates is caught. The guard skips
    // a change that leaves no main window or no window behind it.
    QObject::connect(&app, &ZelvorMacApp::mainWindowChanged, &application, [&app] {
        QQuickWindow *window = app.mainWindow() ? app.mainWindow()->window() : nullptr;
        if (!window)
            return;
        // A single-shot connection prints and exits on the first swapped frame only. Later frames
        // would otherwise print again.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [] {
                std::puts("first frame");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::SingleShotConnection);
    });
    auto launch = [&]() -> QCoro::Task<> {
        // A start that resolves to false ends the loop with code 1 instead of waiting for a frame
        // that never comes.
        if (!co_await app.start(std::nullopt))
            QCoreApplication::exit(1);
    };
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(launch()));
    // exec returns the code given to exit: 0 after the first frame, 1 after a failed start.
    return application.exec();
}
