#include "app/MacAppLaunch.h"

#include "app/MacAppLaunchSteps.h"

QCoro::Task<bool> MacAppLaunch::run(MacAppLaunchSteps &steps, QPointer<QObject> owner, std::optional<QString> selection)
{
    steps.attachServicesProvider();
    steps.openInstanceEntries();
    steps.applyStoredAppearanceAndScale();
    if (selection)
        steps.queueSelection(*selection);
    // Started first, the hydration is off reading the cache file when the views start loading;
    // only its end lets the window open.
    QCoro::Task<> hydration = steps.hydrateStoreFromDisk();
    steps.prepareMainWindow();
    co_await hydration;
    if (!owner)
        co_return false;
    if (!steps.openMainWindow())
        co_return false;
    steps.finishLaunching();
    steps.startUpdateChecks();
    co_return true;
}
