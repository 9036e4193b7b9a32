/*
 * Checks the two later launches of the relaunch sequence. forgetSession runs in a bare
 * QGuiApplication: it loads the saved cache through the keychain, fails when no tasks were left on
 * disk, and then removes the stored session under the backend client's default auth service and
 * key. signedOutLaunch runs inside the application and waits until the store holds no owner and no
 * tasks and the cache file is gone.
 */
#include "RelaunchScenarios.h"

#include "AppDriver.h"
#include "ScenarioFailure.h"

#include "app/AppServices.h"
#include "platform/async/BlockingWait.h"
#include "platform/backend/BackendClientOptions.h"
#include "platform/security/SecretServiceKeychain.h"
#include "store/MacDataCache.h"
#include "store/MacDataStore.h"

#include <QtCore/QFile>
#include <QtGui/QGuiApplication>

#include <exception>

namespace relaunch_scenarios {

namespace {

using e2e::failed;

// True only when no user owns the store and every task list it keeps is empty, with no recently
// completed tasks set at all.
bool storeHoldsNoTask()
{
    const MacWorkspaceState &state = app_driver::appServices().store.state();
    return !app_driver::appServices().store.ownerId() && state.activeTasks.isEmpty() && state.focusTasks.isEmpty()
        && state.completedByProject.isEmpty() && !state.recentlyCompletedTasks;
}

} // namespace

bool handles(const QString &scenario)
{
    return scenario == u"forget-session" || scenario == u"signed-out-launch";
}

int forgetSession(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Zelvor"));
    // The application's cache as the next launch will find it.
    zelvor::security::SecretServiceKeychain keychain;
    MacDataCache cache(keychain);
    const std::optional<MacDataCachePayload> saved = zelvor::async::blockingWait(cache.loadCache());
    if (!saved || saved->activeTasks.isEmpty())
        return failed(QStringLiteral("the run before left no saved workspace with tasks"));
    // Default options, so the keychain service and storage key are the ones a launch with no
    // options set reads its session from.
    const zelvor::backend::BackendClientOptions options;
    try {
        // A failed removal throws from the wait and is reported as the scenario's failure, not
        // passed on.
        zelvor::async::blockingWait(keychain.remove(options.auth.keychainService, options.auth.storageKey));
    } catch (const std::exception &error) {
        return failed(QStringLiteral("the stored session could not be removed: ") + QString::fromUtf8(error.what()));
    }
    return 0;
}

int signedOutLaunch(ZelvorMacApp &, QQuickWindow *)
{
    const QString cacheFile = app_driver::appServices().cache.cacheFilePath();
    // Both must hold at once. The message tells which copy of the workspace remained when the wait
    // timed out: the file on disk, or else the store in memory.
    if (!app_driver::waitFor([&] { return storeHoldsNoTask() && !QFile::exists(cacheFile); }))
        return failed(QStringLiteral("the last user's workspace is still %1 after a signed-out launch")
                          .arg(QFile::exists(cacheFile) ? QStringLiteral("on disk") : QStringLiteral("in memory")));
    return 0;
}

} // namespace relaunch_scenarios
