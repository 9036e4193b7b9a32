#include "store/MacDataStore.h"

#include "services/domain/MembershipRules.h"

#include <QtCore/QPointer>

namespace {

// A team project the store shows: not archived and not personal.
bool isVisibleTeamProject(const Project &project)
{
    return !project.isArchived.value_or(false) && isTeamProject(project);
}

bool isPersonalProjectOf(const Project &project, const QUuid &user)
{
    return isPersonalProject(project) && project.memberIds && !project.memberIds->isEmpty()
        && project.memberIds->first() == user;
}

// Never throws: the refresh entry reports nothing to its callers.
QCoro::Task<> refreshWhileAlive(QPointer<MacDataStore> store, QUuid user)
{
    if (store)
        co_await store->refreshWorkspace(user, true);
}

} // namespace

bool MacDataStore::claimOwner(const QUuid &user, bool allowInvalidatedAuthorization)
{
    const std::optional<QUuid> signedIn = m_services.currentUserId();
    if (!signedIn || *signedIn != user)
        return false;
    if (!allowInvalidatedAuthorization && authorizationInvalidated)
        return false;
    if (ownsStore(user))
        return true;
    const bool hadOwner = ownerId.has_value();
    resetWorkspaceState();
    ownerId = user;
    projectMutations.resetForOwner(user);
    projectSectionMutations.resetForOwner(user);
    if (hadOwner)
        enqueueCachePurge();
    return true;
}

void MacDataStore::restartLoad(const QUuid &user)
{
    const bool loadWanted = loadTask.has_value() || !m_phase.is(Phase::ready) || authorizationInvalidated;
    ++loadGeneration;
    if (loadCancellation)
        loadCancellation->cancel();
    loadTask.reset();
    forceReloadAfterCurrentLoad = false;
    if (!loadWanted)
        return;
    // The handle is not kept: the refresh entry owns the load it starts.
    refreshWhileAlive(QPointer<MacDataStore>(this), user);
}

void MacDataStore::applyProject(const Project &project, const QUuid &user)
{
    bool replaced = false;
    for (Project &held : projects) {
        if (held.id == project.id) {
            held = project;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        projects.prepend(project);
    knownProjectIds.insert(project.id);
    if (isVisibleTeamProject(project))
        visibleProjectIds.insert(project.id);
    else
        visibleProjectIds.remove(project.id);
    if (isPersonalProjectOf(project, user))
        personalProjectIds.insert(project.id);
    else
        personalProjectIds.remove(project.id);
}

void MacDataStore::applyLocalProject(const Project &project, const QUuid &user)
{
    recordProjectChange(project, user);
}

bool MacDataStore::recordProjectChange(const Project &project, const QUuid &user)
{
    if (!claimOwner(user, false) || !projectMutations.recordUpsert(project, user))
        return false;
    restartLoad(user);
    applyProject(project, user);
    bumpRevision();
    scheduleCacheSave();
    return true;
}

bool MacDataStore::removeProject(const QUuid &projectId, const QUuid &user)
{
    // Allowed after access was revoked, so a removal the user made is still remembered.
    if (!claimOwner(user, true) || !projectMutations.recordDeletion(projectId, user))
        return false;
    restartLoad(user);
    projects.removeIf([&](const Project &project) { return project.id == projectId; });
    knownProjectIds.remove(projectId);
    visibleProjectIds.remove(projectId);
    personalProjectIds.remove(projectId);
    const auto ofProject = [&](const TaskItem &task) { return task.projectId == projectId; };
    activeTasks.removeIf(ofProject);
    focusTasks.removeIf(ofProject);
    if (recentlyCompletedTasks)
        recentlyCompletedTasks->removeIf(ofProject);
    personalActiveTasks.removeIf(ofProject);
    personalFocusTasks.removeIf(ofProject);
    QSet<QUuid> heldIds;
    for (const TaskItem &task : heldTasks())
        heldIds.insert(task.id);
    pruneDetachedData(knownProjectIds, heldIds);
    bumpRevision();
    scheduleCacheSave();
    return true;
}

void MacDataStore::applyRestoredProject(const Project &project, const QList<TaskItem> &tasks, const QUuid &user)
{
    if (!isReadyFor(user) || project.isArchived.value_or(false) || !isPersonalProjectOf(project, user))
        return;
    applyProject(project, user);
    const auto ofProject = [&](const TaskItem &task) { return task.projectId == project.id; };
    personalActiveTasks.removeIf(ofProject);
    personalFocusTasks.removeIf(ofProject);
    completedByProject.remove(project.id);
    for (const TaskItem &task : tasks) {
        if (task.projectId != project.id || !task.isOpen())
            continue;
        placeTask(personalActiveTasks, task, true);
        placeTask(personalFocusTasks, task, isFocusTask(task));
    }
    bumpRevision();
    scheduleCacheSave();
}

std::optional<quint64> MacDataStore::projectMutationRevision(const QUuid &user)
{
    if (!claimOwner(user, false))
        return std::nullopt;
    return projectMutations.revision;
}

QList<Project> MacDataStore::applyProjectMutations(const QList<Project> &fetched, quint64 baseRevision,
                                                   const QUuid &user) const
{
    const std::optional<QUuid> signedIn = m_services.currentUserId();
    if (!ownsStore(user) || !signedIn || *signedIn != user)
        return fetched;
    return projectMutations.apply(fetched, baseRevision, user);
}

void MacDataStore::applyCheckIn(const CheckIn &checkIn, const QUuid &user)
{
    if (!isReadyFor(user) || !checkInsEnabled.value_or(false))
        return;
    checkIns.removeIf([&](const CheckIn &held) { return held.id == checkIn.id; });
    qsizetype at = 0;
    while (at < checkIns.size() && !(checkIns[at].createdAt < checkIn.createdAt))
        ++at;
    checkIns.insert(at, checkIn);
    bumpRevision();
    scheduleCacheSave();
}

template <typename Row>
void MacDataStore::removeFeedItem(QList<Row> &list, const QUuid &itemId, const QUuid &user)
{
    if (!isReadyFor(user))
        return;
    if (list.removeIf([&](const Row &row) { return row.id == itemId; }) == 0)
        return;
    bumpRevision();
    scheduleCacheSave();
}

void MacDataStore::removeCheckIn(const QUuid &checkInId, const QUuid &user)
{
    removeFeedItem(checkIns, checkInId, user);
}

void MacDataStore::removeCalendarItem(const QUuid &itemId, const QUuid &user)
{
    removeFeedItem(calendarItems, itemId, user);
}

void MacDataStore::setSmartFilterVisibility(const QString &filterId, bool visible)
{
    if (!isReadyForWrites())
        return;
    QMap<QString, bool> visibility = smartFilterVisibility.value_or(QMap<QString, bool>{});
    const auto known = visibility.constFind(filterId);
    if (known != visibility.cend() && *known == visible)
        return;
    visibility.insert(filterId, visible);
    smartFilterVisibility = std::move(visibility);
    bumpRevision();
    scheduleCacheSave();
}

void MacDataStore::applyNotifications(const QList<AppNotification> &list, const QUuid &user)
{
    if (!isReadyFor(user))
        return;
    notifications = list;
    bumpRevision();
    scheduleCacheSave();
}

std::optional<quint64> MacDataStore::sectionMutationRevision(const QUuid &user)
{
    if (!claimOwner(user, false))
        return std::nullopt;
    return projectSectionMutations.revision;
}

QList<SidebarSection> MacDataStore::applySectionMutations(const QList<SidebarSection> &sections,
                                                          quint64 baseRevision, const QUuid &user) const
{
    const std::optional<QUuid> signedIn = m_services.currentUserId();
    if (!ownsStore(user) || !signedIn || *signedIn != user)
        return sections;
    return projectSectionMutations.apply(sections, baseRevision, user);
}

bool MacDataStore::recordSectionInsert(const SidebarSection &section, const QUuid &user)
{
    return claimOwner(user, false) && projectSectionMutations.recordInsertion(section, user);
}

bool MacDataStore::recordSectionLabel(const QString &sectionId, const QString &label, const QUuid &user)
{
    return claimOwner(user, false) && projectSectionMutations.recordLabel(sectionId, label, user);
}

bool MacDataStore::recordSectionMembership(const QString &sectionId, const QList<QString> &projectIds,
                                           const QUuid &user)
{
    return claimOwner(user, false) && projectSectionMutations.recordMembership(sectionId, projectIds, user);
}

bool MacDataStore::recordSectionPosition(const QString &sectionId, qint64 position, const QUuid &user)
{
    return claimOwner(user, false) && projectSectionMutations.recordPosition(sectionId, position, user);
}

bool MacDataStore::recordSectionRemoval(const QString &sectionId, const QUuid &user)
{
    return claimOwner(user, false) && projectSectionMutations.recordDeletion(sectionId, user);
}

void MacDataStore::pruneDetachedData(const QSet<QUuid> &projectIds, const QSet<QUuid> &taskIds)
{
    completedByProject = keepEntriesForIds(completedByProject, projectIds);
    commentsByProject = keepEntriesForIds(commentsByProject, projectIds);
    trackerStepsByProject = keepEntriesForIds(trackerStepsByProject, projectIds);
    latestUpdateByTask = keepEntriesForIds(latestUpdateByTask, taskIds);
    latestStatusUpdateByTask = keepEntriesForIds(latestStatusUpdateByTask, taskIds);
    ranks = heldRanks(ranks, taskIds);
    QSet<QString> rankKeys;
    for (const TaskPipelineRank &rank : ranks)
        rankKeys.insert(rank.id());
    pipelineWorking = heldWorkingRows(pipelineWorking, taskIds, rankKeys);
    taskViews.removeIf([&](const TaskView &view) { return !taskIds.contains(view.taskId); });
    activity.removeIf([&](const ActivityEvent &event) {
        switch (event.targetType) {
        case ActivityEvent::TargetType::task:
            return !taskIds.contains(event.targetId);
        case ActivityEvent::TargetType::project:
            return !projectIds.contains(event.targetId);
        case ActivityEvent::TargetType::user:
            return false;
        }
        return false;
    });
    calendarItems.removeIf([&](const CalendarItem &item) { return item.projectId && !projectIds.contains(*item.projectId); });
    notifications.removeIf([&](const AppNotification &notification) {
        return (notification.taskId && !taskIds.contains(*notification.taskId))
            || (notification.projectId && !projectIds.contains(*notification.projectId));
    });
    cycleTrackers.removeIf([&](const CycleTracker &tracker) { return !projectIds.contains(tracker.projectId); });
    for (auto it = completedTasks.begin(); it != completedTasks.end();) {
        if (projectIds.contains(it.key()))
            ++it;
        else
            it = completedTasks.erase(it);
    }
}
