#include "store/MacWorkspaceApplier.h"

#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "store/MacDataStore.h"

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

QList<TaskItem> inProjects(const QList<TaskItem> &tasks, const QSet<QUuid> &projectIds)
{
    QList<TaskItem> kept;
    for (const TaskItem &task : tasks) {
        if (projectIds.contains(task.projectId))
            kept.append(task);
    }
    return kept;
}

template <typename Id>
QSet<Id> setOf(const QList<Id> &ids)
{
    return QSet<Id>(ids.cbegin(), ids.cend());
}

} // namespace

MacWorkspaceApplier::MacWorkspaceApplier(MacDataStore &store, FollowUps followUps)
    : m_store(&store), m_followUps(std::move(followUps))
{
}

QCoro::Task<> MacWorkspaceApplier::apply(MacLoadedWorkspace loaded, std::function<bool()> isCurrent)
{
    QPointer<MacDataStore> store(m_store);
    if (!store || !isCurrent())
        co_return;

    const QSet<QUuid> previouslyKnown = store->knownProjectIds;
    writeLists(loaded);
    writeOrganization(loaded);
    pruneToScope(*store, store->knownProjectIds, heldTaskIds(loaded));

    if (!(previouslyKnown - store->knownProjectIds).isEmpty()) {
        // Rows of a project the user lost must not survive on disk.
        if (m_followUps.purgeCacheAndWait)
            co_await m_followUps.purgeCacheAndWait();
        if (!store || !isCurrent())
            co_return;
        if (m_followUps.clearScrollMemory)
            m_followUps.clearScrollMemory();
    }

    store->setPhase(MacDataStore::Phase{MacDataStore::Phase::ready, {}});
    store->authorizationInvalidated = false;
    store->isFromDisk = false;
    store->lastFailure.reset();
    store->bumpRevision();
    if (store->hooks().scheduleCacheSave)
        store->hooks().scheduleCacheSave(*store);

    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS store loaded %{public}ld project(s), %{public}ld active, %{public}ld focus, %{public}ld completed this week, "
        u"%{public}ld personal active, %{public}ld personal focus across %{public}ld personal project(s), %{public}ld rank(s)",
        {QString::number(store->projects.size()), QString::number(store->activeTasks.size()),
         QString::number(store->focusTasks.size()),
         QString::number(store->recentlyCompletedTasks ? store->recentlyCompletedTasks->size() : 0),
         QString::number(store->personalActiveTasks.size()), QString::number(store->personalFocusTasks.size()),
         QString::number(loaded.personalProjectIds.size()), QString::number(loaded.ranks.size())});

    if (m_followUps.startDirectoryRefresh)
        m_followUps.startDirectoryRefresh();
    if (m_followUps.startFeeds) {
        const bool checkInsEnabled = loaded.organization && loaded.organization->checkInsEnabled;
        m_followUps.startFeeds(loaded.userId, loaded.profile.organizationName, checkInsEnabled);
    }
}

void MacWorkspaceApplier::writeLists(const MacLoadedWorkspace &loaded)
{
    MacDataStore &store = *m_store;
    store.projects = loaded.projects;
    QSet<QUuid> known;
    for (const Project &project : loaded.projects)
        known.insert(project.id);
    store.knownProjectIds = known;
    store.visibleProjectIds = setOf(loaded.teamProjectIds);
    store.personalProjectIds = setOf(loaded.personalProjectIds);

    store.activeTasks = StoreList<TaskItem>::fromList(inProjects(loaded.openTasks, store.visibleProjectIds),
                                                      &TaskListOrder::openTask);
    store.focusTasks = StoreList<TaskItem>::fromList(inProjects(loaded.focusTasks, store.visibleProjectIds),
                                                     &TaskListOrder::focus);
    store.recentlyCompletedTasks = StoreList<TaskItem>::fromList(
        inProjects(loaded.completedThisWeek, store.visibleProjectIds), &TaskListOrder::completion);
    store.personalActiveTasks = StoreList<TaskItem>::fromList(inProjects(loaded.openTasks, store.personalProjectIds),
                                                              &TaskListOrder::openTask);
    store.personalFocusTasks = StoreList<TaskItem>::fromList(inProjects(loaded.focusTasks, store.personalProjectIds),
                                                             &TaskListOrder::focus);
    store.personalTasksReady = true;

    const QSet<QUuid> held = heldTaskIds(loaded);
    store.ranks = MacDataStore::heldRanks(StoreList<TaskPipelineRank>::fromList(loaded.ranks), held);
    const QList<QString> rankKeys = MacDataStore::pipelineRowKeys(store.ranks);
    store.pipelineWorking = MacDataStore::heldWorkingRows(StoreList<TaskPipelineWorking>::fromList(loaded.working),
                                                          held, setOf(rankKeys));
    store.pipelineWorkingReady = true;
}

void MacWorkspaceApplier::writeOrganization(const MacLoadedWorkspace &loaded)
{
    MacDataStore &store = *m_store;
    const std::optional<Organization> &organization = loaded.organization;
    store.orgName = loaded.profile.organizationName;
    store.checkInsEnabled = organization ? organization->checkInsEnabled : false;
    store.checkInsPageNote = organization ? organization->checkInsPageNote : std::nullopt;
    store.smartFilterVisibility = organization && organization->smartFilterVisibility
        ? *organization->smartFilterVisibility
        : QMap<QString, bool>();
    store.organizationOwnerId = organization ? organization->createdBy : std::nullopt;
}

QSet<QUuid> MacWorkspaceApplier::heldTaskIds(const MacLoadedWorkspace &loaded) const
{
    const MacDataStore &store = *m_store;
    QSet<QUuid> held;
    const auto gather = [&](const QList<TaskItem> &tasks) {
        for (const TaskItem &task : tasks) {
            if (store.knownProjectIds.contains(task.projectId))
                held.insert(task.id);
        }
    };
    gather(loaded.openTasks);
    gather(loaded.focusTasks);
    gather(loaded.completedThisWeek);
    for (const StoreList<TaskItem> &completed : store.completedForKnownProjects(store.completedByProject))
        gather(completed.toList());
    return held;
}

void MacWorkspaceApplier::pruneToScope(MacDataStore &store, const QSet<QUuid> &projectIds, const QSet<QUuid> &taskIds)
{
    store.pruneDetachedData(projectIds, taskIds);
    // An event without a project belongs to an organisation: it stays only with the store's own.
    store.calendarItems.removeIf([&](const CalendarItem &item) {
        return !item.projectId && item.organizationName != store.orgName;
    });
}
