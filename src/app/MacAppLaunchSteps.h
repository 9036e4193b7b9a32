#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QString>

// What a start of the application does, step by step, over the platform services and the window
// host. MacAppLaunch runs the steps in the order the views rely on.
class MacAppLaunchSteps {
public:
    virtual ~MacAppLaunchSteps() = default;

    // The Services entry reaches the session before anything can hand it text.
    virtual void attachServicesProvider() = 0;
    // Opens the instance socket and takes the session-bus name, before any slow work, so that a
    // later launch finds this instance at once; what arrives waits in the session's queue.
    virtual void openInstanceEntries() = 0;
    // The stored appearance, then the interface scale, before any view lays out.
    virtual void applyStoredAppearanceAndScale() = 0;
    // Text handed in on the command line, queued for the quick-add composer.
    virtual void queueSelection(const QString &text) = 0;
    // Loads the saved workspace into the cold store.
    virtual QCoro::Task<> hydrateStoreFromDisk() = 0;
    // Starts loading the main window's views without making any of them, so that the loading
    // runs while the hydration waits on the disk, the keychain and the decryption.
    virtual void prepareMainWindow() = 0;
    // The window host opens the main window; false when it could not.
    virtual bool openMainWindow() = 0;
    // Reports the Services entry and refreshes the push registration.
    virtual void finishLaunching() = 0;
    virtual void startUpdateChecks() = 0;
};
