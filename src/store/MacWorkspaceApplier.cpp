/*
 * Applies a finished workspace load to the store on the GUI thread. Each step is guarded by the
 * load's currency check. When the load drops projects the store held, the disk cache and scroll
 * memory are purged first. The loaded workspace is then written in one call and the resulting list
 * sizes are logged. Finally the directory refresh and the feeds start through the follow-ups
 * interface.
 */
#include "store/MacWorkspaceApplier.h"

#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "store/MacDataStore.h"

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

MacWorkspaceApplier::MacWorkspaceApplier(MacDataStore &store, MacWorkspaceFollowUps &followUps)
    : m_store(&store), m_followUps(followUps)
{
}

QCoro::Task<> MacWorkspaceApplier::apply(MacLoadedWorkspace loaded, std::function<bool()> isCurrent)
{
    // A guarded copy, so a store destroyed while the purge is awaited reads as null on resume
    // instead of dangling.
    QPointer<MacDataStore> store(m_store);
    if (!store || !isCurrent())
        co_return;

    if (!loaded.projectsLostFrom(store->state()).isEmpty()) {
        // Rows of a project the user lost must not survive on disk.
        co_await m_followUps.purgeCacheAndWait();
        // The purge suspends, and the store or the load may have changed meanwhile, so both are
        // checked again before anything is written.
        if (!store || !isCurrent())
            co_return;
        m_followUps.clearScrollMemory();
    }

    store->applyLoadedWorkspace(loaded);
    logLoaded(loaded);

    m_followUps.startDirectoryRefresh();
    // A missing organisation row turns check-ins off.
    const bool checkInsEnabled = loaded.organization && loaded.organization->checkInsEnabled;
    m_followUps.startFeeds(loaded.userId, loaded.profile.organizationName, checkInsEnabled);
}

void MacWorkspaceApplier::logLoaded(const MacLoadedWorkspace &loaded) const
{
    // Task counts are read from the store after the apply, so they show what it kept; personal
    // project and rank counts come from the load itself.
    const MacWorkspaceState &state = m_store->state();
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS store loaded %{public}ld project(s), %{public}ld active, %{public}ld focus, %{public}ld completed this "
        u"week, "
        u"%{public}ld personal active, %{public}ld personal focus across %{public}ld personal project(s), %{public}ld "
        u"rank(s)",
        {QString::number(state.projects.size()), QString::number(state.activeTasks.size()),
         QString::number(state.focusTasks.size()),
         QString::number(state.recentlyCompletedTasks ? state.recentlyCompletedTasks->size() : 0),
         QString::number(state.personalActiveTasks.size()), QString::number(state.personalFocusTasks.size()),
         QString::number(loaded.personalProjectIds.size()), QString::number(loaded.ranks.size())});
}
