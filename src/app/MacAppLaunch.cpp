#include "app/MacAppLaunch.h"

#include "app/MacAppLaunchSteps.h"

QCoro::Task<bool> MacAppLaunch::run(MacAppLaunchSteps &steps, QPointer<QObject> owner, std::optional<QString> selection)
{
    steps.attachServicesProvider();
    steps.applyStoredAppearanceAndScale();
    if (selection)
        steps.queueSelection(*selection);
    co_await steps.hydrateStoreFromDisk();
    if (!owner)
        co_return false;
    if (!steps.openMainWindow())
        co_return false;
    steps.finishLaunching();
    steps.startUpdateChecks();
    co_return true;
}
