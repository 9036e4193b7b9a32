#include "store/MacDataStore.h"

#include "platform/foundation/UuidText.h"
#include "store/FullRelativeTimeText.h"
#include "store/MacStoreLocalWrites.h"
#include "store/MacTaskPlacement.h"

#include <algorithm>
#include <limits>

namespace {

std::optional<MacDataStoreServices> &sharedConfiguration()
{
    static std::optional<MacDataStoreServices> configuration;
    return configuration;
}

bool isBlankMessage(const std::optional<QString> &message)
{
    return !message || message->trimmed().isEmpty();
}

// Absent creation times count as the earliest date; equal dates fall to the id text.
bool updateComesBefore(const StatusUpdate &a, const StatusUpdate &b)
{
    const qint64 earliest = std::numeric_limits<qint64>::min();
    const qint64 createdA = a.createdAt ? a.createdAt->micros() : earliest;
    const qint64 createdB = b.createdAt ? b.createdAt->micros() : earliest;
    if (createdA != createdB)
        return createdA < createdB;
    return UuidText::compare(a.id, b.id) < 0;
}

} // namespace

MacDataStore::MacDataStore(MacDataStoreServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
}

MacDataStore::~MacDataStore()
{
    if (m_loads.loadCancellation)
        m_loads.loadCancellation->cancel();
}

MacDataStore &MacDataStore::shared()
{
    // Made once, on the GUI thread, at the first use; it lives for the rest of the process.
    static MacDataStore *store = [] {
        auto &configuration = sharedConfiguration();
        if (!configuration)
            return new MacDataStore();
        return new MacDataStore(*configuration);
    }();
    return *store;
}

void MacDataStore::configureShared(MacDataStoreServices services)
{
    sharedConfiguration() = std::move(services);
}

void MacDataStore::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = std::move(phase);
    emit phaseChanged();
}

void MacDataStore::bumpRevision()
{
    ++m_revision;
    emit revisionChanged();
}

void MacDataStore::noteChange()
{
    bumpRevision();
    if (m_sync)
        m_sync->scheduleCacheSave();
}

void MacDataStore::enqueueCachePurge()
{
    if (!m_sync)
        return;
    m_sync->cancelPendingSave();
    m_sync->enqueueCachePurge();
}

bool MacDataStore::isReadyForWrites() const
{
    return m_phase.is(Phase::ready) && !m_state.authorizationInvalidated && m_ownerId.has_value();
}

bool MacDataStore::isReadyFor(const QUuid &user) const
{
    return m_phase.is(Phase::ready) && !m_state.authorizationInvalidated && ownsStore(user);
}

TaskStoreSnapshot MacDataStore::snapshotForOwner(const QUuid &user) const
{
    if (!ownsStore(user))
        return TaskStoreSnapshot::empty();
    if (m_state.authorizationInvalidated) {
        TaskStoreSnapshot revoked;
        revoked.isReady = true;
        revoked.personalTasksReady = true;
        revoked.feedsReady = true;
        revoked.failure = accessChangedMessage;
        return revoked;
    }
    if (m_phase.is(Phase::failed)) {
        TaskStoreSnapshot failedSnapshot;
        failedSnapshot.failure = m_phase.message;
        return failedSnapshot;
    }
    if (!m_phase.is(Phase::ready))
        return TaskStoreSnapshot::empty();

    TaskStoreSnapshot full;
    full.isReady = true;
    full.projects = m_state.projects;
    full.activeTasks = m_state.activeTasks;
    full.focusTasks = m_state.focusTasks;
    full.recentlyCompletedTasks = m_state.recentlyCompletedTasks;
    full.personalTasksReady = m_state.personalTasksReady;
    full.personalActiveTasks = m_state.personalActiveTasks;
    full.personalFocusTasks = m_state.personalFocusTasks;
    full.completedTasksByProject = m_state.completedByProject;
    full.commentsByProject = m_state.commentsByProject;
    full.pipelineRanks = m_state.ranks;
    full.pipelineWorkingReady = m_state.pipelineWorkingReady;
    full.pipelineWorking = m_state.pipelineWorking;
    full.feedsReady = m_state.feedsReady;
    full.calendarItemsReady = m_state.calendarItemsReady;
    full.activity = m_state.activity;
    full.checkIns = m_state.checkIns;
    full.latestUpdateByTask = m_state.latestUpdateByTask;
    full.latestStatusUpdateByTask = m_state.latestStatusUpdateByTask;
    full.taskViews = m_state.taskViews;
    full.notifications = m_state.notifications;
    full.calendarItems = m_state.calendarItems;
    full.trackerStepsByProject = m_state.trackerStepsByProject;
    full.cycleTrackers = m_state.cycleTrackers;
    full.orgName = m_state.orgName;
    full.checkInsEnabled = m_state.checkInsEnabled;
    full.checkInsPageNote = m_state.checkInsPageNote;
    full.smartFilterVisibility = m_state.smartFilterVisibility;
    full.organizationOwnerId = m_state.organizationOwnerId;
    if (m_state.isFromDisk && m_state.lastFailure)
        full.failure = offlineBannerText();
    return full;
}

StoreList<TaskPipelineRank> MacDataStore::ranksForOwner(const QUuid &user) const
{
    if (!ownsStore(user) || !m_phase.is(Phase::ready))
        return {};
    return m_state.ranks;
}

QList<Project> MacDataStore::projectsForOwner(const QUuid &user) const
{
    if (!ownsStore(user) || !m_phase.is(Phase::ready))
        return {};
    return m_state.projects;
}

QString MacDataStore::offlineBannerText() const
{
    if (!m_state.diskSavedAt)
        return QStringLiteral("Showing your last saved workspace. Zelvor could not be reached.");
    return QStringLiteral("Showing your workspace as it was %1. Zelvor could not be reached.")
        .arg(FullRelativeTimeText::format(*m_state.diskSavedAt, now(), m_services.calendar.locale()));
}

std::optional<MacStatusUpdatePreview> MacDataStore::statusUpdatePreview(const QUuid &taskId, const QUuid &user) const
{
    if (!isReadyFor(user))
        return std::nullopt;
    const auto latest = m_state.latestStatusUpdateByTask.constFind(taskId);
    if (latest == m_state.latestStatusUpdateByTask.cend() || isBlankMessage(latest->message))
        return std::nullopt;
    return MacStatusUpdatePreview{*latest, m_services.profileById(latest->userId)};
}

void MacDataStore::applyTaskStatusUpdates(const QUuid &taskId, const QList<StatusUpdate> &updates, const QUuid &user)
{
    if (!isReadyFor(user))
        return;
    if (!m_state.holdsTask(taskId))
        return;
    const std::optional<StatusUpdate> latest = latestStatusUpdate(updates, taskId);
    if (!latest) {
        m_state.latestStatusUpdateByTask.remove(taskId);
        m_state.latestUpdateByTask.remove(taskId);
    } else {
        m_state.latestStatusUpdateByTask.insert(taskId, *latest);
        if (latest->createdAt)
            m_state.latestUpdateByTask.insert(taskId, *latest->createdAt);
        else
            m_state.latestUpdateByTask.remove(taskId);
    }
    noteChange();
}

std::optional<StatusUpdate> MacDataStore::latestStatusUpdate(const QList<StatusUpdate> &updates, const QUuid &taskId)
{
    std::optional<StatusUpdate> candidate;
    for (const StatusUpdate &update : updates) {
        if (!update.taskId || *update.taskId != taskId)
            continue;
        if (!candidate || updateComesBefore(*candidate, update))
            candidate = update;
    }
    return candidate;
}

QList<QUuid> MacDataStore::taskIds(const QList<TaskItem> &tasks)
{
    QList<QUuid> ids;
    ids.reserve(tasks.size());
    for (const TaskItem &task : tasks)
        ids.append(task.id);
    return ids;
}

QList<QUuid> MacDataStore::latestUpdateAuthorIds(const QHash<QUuid, StatusUpdate> &updates)
{
    QList<QUuid> ids;
    ids.reserve(updates.size());
    for (const StatusUpdate &update : updates)
        ids.append(update.userId);
    return ids;
}

// --- Owner and reset ---

bool MacDataStore::claimOwner(const QUuid &user, bool allowInvalidatedAuthorization)
{
    const std::optional<QUuid> signedIn = m_services.currentUserId();
    if (!signedIn || *signedIn != user)
        return false;
    if (!allowInvalidatedAuthorization && m_state.authorizationInvalidated)
        return false;
    if (!ownsStore(user))
        takeOwnership(user);
    return true;
}

// Another user's workspace must not survive in memory or on disk.
void MacDataStore::takeOwnership(const QUuid &user)
{
    const bool hadOwner = m_ownerId.has_value();
    resetWorkspaceState();
    m_ownerId = user;
    m_projectMutations.resetForOwner(user);
    m_sectionMutations.resetForOwner(user);
    if (hadOwner)
        enqueueCachePurge();
}

void MacDataStore::resetWorkspaceState()
{
    if (m_sync)
        m_sync->dropPendingCompletionActors();
    m_state = MacWorkspaceState{};
}

void MacDataStore::revokeAccess(const QUuid &owner)
{
    m_loads.cancelLoad();
    m_loads.completedTasks.clear();
    resetWorkspaceState();
    m_projectMutations.resetForOwner(owner);
    m_sectionMutations.resetForOwner(owner);
    m_state.authorizationInvalidated = true;
    setPhase(Phase::makeFailed(accessChangedMessage));
    bumpRevision();
}

void MacDataStore::signOut()
{
    m_loads.cancelLoad();
    m_loads.completedTasks.clear();
    m_ownerId.reset();
    m_projectMutations.resetForOwner(std::nullopt);
    m_sectionMutations.resetForOwner(std::nullopt);
    resetWorkspaceState();
    setPhase(Phase{Phase::cold, {}});
    bumpRevision();
}

void MacDataStore::pruneDetachedData(const QSet<QUuid> &projectIds, const QSet<QUuid> &taskIds)
{
    MacWorkspaceScope::pruneDetachedData(m_state, projectIds, taskIds);
    for (auto it = m_loads.completedTasks.begin(); it != m_loads.completedTasks.end();) {
        if (projectIds.contains(it.key()))
            ++it;
        else
            it = m_loads.completedTasks.erase(it);
    }
}

// --- Task, view and rank writes ---

void MacDataStore::upsertTask(const TaskItem &task)
{
    if (!isReadyForWrites())
        return;
    if (m_sync)
        m_sync->noteCompletionActor(task);
    const MacTaskPlacement placement(now(), m_services.dayClockOffset(), m_services.calendar);
    switch (placement.upsert(m_state, task)) {
    case MacTaskPlacement::Outcome::placed:
        noteChange();
        break;
    case MacTaskPlacement::Outcome::unknownProject:
        if (m_sync)
            m_sync->scheduleRealtimeRefresh();
        break;
    case MacTaskPlacement::Outcome::notShown:
        break;
    }
}

void MacDataStore::upsertMovedTask(const TaskItem &task, const QUuid &earlierProjectId)
{
    if (isReadyForWrites() && task.projectId != earlierProjectId)
        MacTaskPlacement::leaveEarlierProject(m_state, task, earlierProjectId);
    upsertTask(task);
}

void MacDataStore::removeTasks(const QSet<QUuid> &ids)
{
    if (!isReadyForWrites() || ids.isEmpty())
        return;
    MacTaskPlacement::remove(m_state, ids);
    noteChange();
}

void MacDataStore::markTasksSeen(const QSet<QUuid> &ids, Timestamp seenAt)
{
    if (!isReadyForWrites() || ids.isEmpty())
        return;
    QSet<QUuid> unseen = ids;
    for (TaskView &view : m_state.taskViews) {
        if (!ids.contains(view.taskId))
            continue;
        unseen.remove(view.taskId);
        // A read time never moves back.
        if (seenAt >= view.lastReadAt)
            view.lastReadAt = seenAt;
    }
    for (const QUuid &taskId : unseen)
        m_state.taskViews.append(TaskView{*m_ownerId, taskId, seenAt});
    noteChange();
}

void MacDataStore::syncRanks(const QList<TaskPipelineRank> &newRanks)
{
    if (!isReadyForWrites())
        return;
    m_state.ranks = StoreList<TaskPipelineRank>::fromList(newRanks);
    QSet<QString> keys;
    for (const TaskPipelineRank &rank : newRanks)
        keys.insert(rank.id());
    m_state.pipelineWorking.removeIf([&](const TaskPipelineWorking &mark) { return !keys.contains(mark.id()); });
    noteChange();
}

void MacDataStore::syncWorking(const QList<TaskPipelineWorking> &marks)
{
    if (!isReadyForWrites())
        return;
    QSet<QString> rankKeys;
    for (const TaskPipelineRank &rank : m_state.ranks)
        rankKeys.insert(rank.id());
    QList<TaskPipelineWorking> kept;
    for (const TaskPipelineWorking &mark : marks) {
        if (m_state.activeTasks.containsKey(mark.taskId) && rankKeys.contains(mark.id()))
            kept.append(mark);
    }
    m_state.pipelineWorking = StoreList<TaskPipelineWorking>::fromList(kept);
    m_state.pipelineWorkingReady = true;
    noteChange();
}

void MacDataStore::upsertTask(const TaskItem &task, const QUuid &owner)
{
    if (ownsStore(owner))
        upsertTask(task);
}

void MacDataStore::removeTasks(const QSet<QUuid> &ids, const QUuid &owner)
{
    if (ownsStore(owner))
        removeTasks(ids);
}

void MacDataStore::markTasksSeen(const QSet<QUuid> &ids, Timestamp seenAt, const QUuid &owner)
{
    if (ownsStore(owner))
        markTasksSeen(ids, seenAt);
}

void MacDataStore::syncRanks(const QList<TaskPipelineRank> &newRanks, const QUuid &owner)
{
    if (ownsStore(owner))
        syncRanks(newRanks);
}

void MacDataStore::syncWorking(const QList<TaskPipelineWorking> &marks, const QUuid &owner)
{
    if (ownsStore(owner))
        syncWorking(marks);
}

// --- Operations of the loading and realtime half ---

void MacDataStore::applyLoadedWorkspace(const MacLoadedWorkspace &loaded)
{
    loaded.writeInto(m_state);
    m_state.authorizationInvalidated = false;
    m_state.isFromDisk = false;
    m_state.lastFailure.reset();
    setPhase(Phase{Phase::ready, {}});
    noteChange();
}

void MacDataStore::failLoad(const QString &message)
{
    if (!m_phase.is(Phase::ready)) {
        setPhase(Phase::makeFailed(message));
        return;
    }
    if (!m_state.isFromDisk)
        return;
    m_state.lastFailure = message;
    bumpRevision();
}

void MacDataStore::beginFeedsRefresh()
{
    // Not announced by itself: the feeds' own revision follows.
    m_state.calendarItemsReady = false;
}

void MacDataStore::applyFeeds(const MacFetchedFeeds &feeds)
{
    feeds.writeInto(m_state);
    noteChange();
}

void MacDataStore::applyProjectComments(const QUuid &projectId, const QList<Comment> &comments)
{
    m_state.commentsByProject.insert(projectId, comments);
    noteChange();
}

void MacDataStore::applyCompletedProjectTasks(const QUuid &projectId, const QList<TaskItem> &completed)
{
    m_state.completedByProject.insert(projectId, StoreList<TaskItem>::fromList(completed, &TaskListOrder::openTask));
    noteChange();
}

void MacDataStore::applyFetchedRanks(const QList<TaskPipelineRank> &fetched)
{
    m_state.ranks = MacWorkspaceScope::heldRanks(StoreList<TaskPipelineRank>::fromList(fetched), m_state.heldTaskIds());
    noteChange();
}

void MacDataStore::applyActivity(const QList<ActivityEvent> &activity)
{
    m_state.activity = activity;
    noteChange();
}

bool MacDataStore::removeActivity(const QUuid &rowId)
{
    if (m_state.activity.removeIf([&](const ActivityEvent &held) { return held.id == rowId; }) == 0)
        return false;
    noteChange();
    return true;
}

void MacDataStore::upsertWorkingMark(const TaskPipelineWorking &mark)
{
    m_state.pipelineWorking.removeKeyWhere(mark.taskId,
                                           [&](const TaskPipelineWorking &held) { return held.userId == mark.userId; });
    m_state.pipelineWorking.append(mark);
    noteChange();
}

bool MacDataStore::removeWorkingMark(const QUuid &taskId, const QUuid &userId)
{
    const auto sameUser = [&](const TaskPipelineWorking &held) { return held.userId == userId; };
    if (m_state.pipelineWorking.removeKeyWhere(taskId, sameUser) == 0)
        return false;
    noteChange();
    return true;
}

// --- Single rows pages push ---

void MacDataStore::applyCalendarItem(const CalendarItem &item, const QUuid &user)
{
    if (isReadyFor(user) && MacStoreLocalWrites::placeCalendarItem(m_state, item, m_services.calendar.timeZone()))
        noteChange();
}

void MacDataStore::applyComment(const Comment &comment, const QUuid &user)
{
    if (isReadyFor(user) && MacStoreLocalWrites::placeComment(m_state, comment))
        noteChange();
}

void MacDataStore::applyTrackerStep(const TrackerStep &step, const QUuid &user)
{
    if (isReadyFor(user) && MacStoreLocalWrites::placeTrackerStep(m_state, step))
        noteChange();
}

void MacDataStore::removeTrackerStep(const QUuid &stepId, const QUuid &user)
{
    if (isReadyFor(user) && MacStoreLocalWrites::removeTrackerStep(m_state, stepId))
        noteChange();
}

void MacDataStore::applyCycleTracker(const CycleTracker &tracker, const QUuid &user)
{
    if (isReadyFor(user) && MacStoreLocalWrites::placeCycleTracker(m_state, tracker, m_services.calendar.locale()))
        noteChange();
}

void MacDataStore::removeCycleTracker(const QUuid &trackerId, const QUuid &user)
{
    if (isReadyFor(user) && MacStoreLocalWrites::removeCycleTracker(m_state, trackerId))
        noteChange();
}
