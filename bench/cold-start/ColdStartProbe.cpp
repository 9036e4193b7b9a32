// The application as its entry point starts it, in two modes:
//   zelvor_cold_start_probe --prepare EMAIL PASSWORD
// signs in through the sign-in form, waits until the workspace came from the backend and the
// disk cache holds it, prints the number of open tasks and quits (leaving the session and the
// cache behind);
//   zelvor_cold_start_probe
// prints "workspace frame" once a frame is on screen that shows the signed-in workspace read
// from the disk cache, and quits.
#include "app/AppServices.h"
#include "app/QuickMainWindow.h"
#include "app/ZelvorMacApp.h"
#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/logging/StartupStages.h"
#include "store/MacDataCache.h"
#include "store/MacDataStore.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSignInForm.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <cstdio>

namespace {

bool showsSavedWorkspace(ZelvorMacApp &app)
{
    const MacDataStore &store = app.services()->store;
    return app.shell() && app.shell()->isSignedIn() && store.phase().is(MacDataStore::Phase::ready)
        && store.state().isFromDisk;
}

// Checks every frame until one shows the saved workspace.
void reportWorkspaceFrame(ZelvorMacApp &app)
{
    QObject::connect(&app, &ZelvorMacApp::mainWindowChanged, &app, [&app] {
        QQuickWindow *window = app.mainWindow() ? app.mainWindow()->window() : nullptr;
        if (!window)
            return;
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&app] {
            static bool reported = false;
            if (reported || !showsSavedWorkspace(app))
                return;
            reported = true;
            std::puts("workspace frame");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    });
}

// Signs in and waits for the loaded workspace and its saved cache.
void prepare(ZelvorMacApp &app, const QString &email, const QString &password)
{
    auto *poll = new QTimer(&app);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, &app, [&app, poll, email, password] {
        MacSignInForm *form = app.signInForm();
        const MacDataStore &store = app.services()->store;
        if (!app.shell()->isSignedIn()) {
            if (form && !form->isSubmitting() && form->email().isEmpty()) {
                form->setEmail(email);
                form->setPassword(password);
                form->submit();
            }
            return;
        }
        if (!store.phase().is(MacDataStore::Phase::ready) || store.state().isFromDisk
            || !QFile::exists(app.services()->cache.cacheFilePath()))
            return;
        poll->stop();
        std::printf("prepared: %lld open tasks in the saved workspace\n",
                    static_cast<long long>(store.state().activeTasks.size()));
        std::fflush(stdout);
        // Lets the cache save that the load set off finish before quitting.
        QTimer::singleShot(3000, &app, [] { QCoreApplication::exit(0); });
    });
    poll->start();
}

} // namespace

int main(int argc, char *argv[])
{
    zelvor::logging::StartupStages::mark("main");
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Zelvor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.zelvor.mac"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    const bool preparing = argc == 4 && QByteArray(argv[1]) == "--prepare";
    ZelvorMacApp app(nullptr);
    if (!preparing)
        reportWorkspaceFrame(app);
    auto launch = [&]() -> QCoro::Task<> {
        if (!co_await app.start(std::nullopt)) {
            QCoreApplication::exit(1);
            co_return;
        }
        if (preparing)
            prepare(app, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    };
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(launch()));
    return application.exec();
}
