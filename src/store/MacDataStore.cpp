/*
 * Holds the signed-in user's workspace in memory and applies every change to it: full loads,
 * realtime feeds, single rows pushed by pages, and the user's own task, rank and view writes.
 * Changes applied to a live workspace go through noteChange, which bumps the revision, emits
 * changed and revisionChanged, and asks the sync helper to schedule a cache save; resets, failures
 * and disk hydration call bumpRevision directly, so they schedule no save. The user-facing writes
 * need isReadyForWrites, and rows tagged with a user need isReadyFor. Project and section
 * mutations first claim the store for the signed-in user, and taking over from an earlier owner
 * clears the state and queues a cache purge. refreshWorkspace joins a load already running instead
 * of starting a second one.
 */
#include "store/MacDataStore.h"

#include "platform/async/RunToEnd.h"
#include "services/domain/MembershipRules.h"
#include "store/MacCacheHydration.h"
#include "store/MacDataCachePayload.h"
#include "store/MacLatestStatusUpdates.h"
#include "store/MacStoreLocalWrites.h"
#include "store/MacTaskPlacement.h"

#include <QtCore/QPointer>

using zelvor::async::runToEnd;

namespace {

// The first member id decides whose personal project it is; a personal project with no member
// list, or an empty one, belongs to nobody.
bool isPersonalProjectOf(const Project &project, const QUuid &user)
{
    return isPersonalProject(project) && project.memberIds && !project.memberIds->isEmpty()
        && project.memberIds->first() == user;
}

// Never throws: the refresh entry reports nothing to its callers.
QCoro::Task<> refreshWhileAlive(QPointer<MacDataStore> store, QUuid user)
{
    // The weak pointer lets restartLoad start this without keeping a handle; if the store is gone
    // by then, nothing runs.
    if (store)
        co_await store->refreshWorkspace(user, true);
}

} // namespace

MacDataStore::MacDataStore(MacDataStoreServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
}

MacDataStore::~MacDataStore()
{
    // Signals a running load to stop, so its body does not go on past the store's end.
    if (m_loads.loadCancellation)
        m_loads.loadCancellation->cancel();
}

void MacDataStore::setPhase(Phase phase)
{
    // An unchanged phase emits nothing, so repeated setPhase calls with the same value do not wake
    // listeners.
    if (m_phase == phase)
        return;
    m_phase = std::move(phase);
    emit phaseChanged();
}

void MacDataStore::bumpRevision(MacStoreChange change)
{
    // The revision rises on every announcement, including those that do not schedule a save.
    ++m_revision;
    m_lastChange = std::move(change);
    // A copy: a page's answer may change the store again before this emission ends.
    const MacStoreChange announced = m_lastChange;
    emit changed(announced);
    emit revisionChanged();
}

void MacDataStore::noteChange(MacStoreChange change)
{
    bumpRevision(std::move(change));
    // This is the only place a save is scheduled; the scheduler itself ignores the request while
    // the store is not ready, shows restored data, or has no owner.
    if (m_sync)
        m_sync->scheduleCacheSave();
}

void MacDataStore::enqueueCachePurge()
{
    if (!m_sync)
        return;
    // The pending save is dropped first; left in place, it would fire after the purge and write
    // the old owner's workspace back to disk.
    m_sync->cancelPendingSave();
    m_sync->enqueueCachePurge();
}

bool MacDataStore::isReadyForWrites() const
{
    // A store restored from disk is ready and has an owner, so it takes writes while its first
    // load is still running.
    return m_phase.is(Phase::ready) && !m_state.authorizationInvalidated && m_ownerId.has_value();
}

void MacDataStore::applyTaskStatusUpdates(const QUuid &taskId, const QList<StatusUpdate> &updates, const QUuid &user)
{
    // record reports whether anything changed; an unchanged record emits nothing and schedules no
    // save.
    if (isReadyFor(user) && MacLatestStatusUpdates::record(m_state, taskId, updates)) {
        MacStoreChange change = MacStoreChange::ofTasks({taskId});
        // otherRows is set besides the task id, because the status updates are rows apart from the
        // task itself.
        change.otherRows = true;
        noteChange(std::move(change));
    }
}

std::optional<ActivityEvent> MacDataStore::activityRow(const QUuid &rowId, const QUuid &user) const
{
    if (!isReadyFor(user))
        return std::nullopt;
    for (const ActivityEvent &row : m_state.activity) {
        if (row.id == rowId)
            return row;
    }
    return std::nullopt;
}

// --- Owner and reset ---

bool MacDataStore::claimOwner(const QUuid &user, bool allowInvalidatedAuthorization)
{
    // Only the user signed in right now may claim; a stale user id returns false and leaves the
    // state untouched.
    const std::optional<QUuid> signedIn = m_services.currentUserId();
    if (!signedIn || *signedIn != user)
        return false;
    // removeProject passes true here, so it still works after revokeAccess has invalidated
    // authorization.
    if (!allowInvalidatedAuthorization && m_state.authorizationInvalidated)
        return false;
    if (!ownsStore(user))
        takeOwnership(user);
    return true;
}

// Another user's workspace must not survive in memory or on disk.
void MacDataStore::takeOwnership(const QUuid &user)
{
    // Read before the reset: a first claim on a store with no owner, for example after signOut,
    // purges nothing, while a switch from one owner to another does.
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
    // The helper's completion-actor bookkeeping is dropped together with the rows it refers to.
    if (m_sync)
        m_sync->dropPendingCompletionActors();
    m_state = MacWorkspaceState{};
}

void MacDataStore::revokeAccess(const QUuid &owner)
{
    // Unlike signOut, the owner stays set; the store is emptied and failed but still belongs to
    // that user.
    m_loads.cancelAll();
    resetWorkspaceState();
    m_projectMutations.resetForOwner(owner);
    m_sectionMutations.resetForOwner(owner);
    // Set after the reset, because resetWorkspaceState replaces m_state with a default value that
    // would clear it.
    m_state.authorizationInvalidated = true;
    setPhase(Phase::makeFailed(accessChangedMessage));
    // Announced with bumpRevision, so no cache save is scheduled for the emptied state.
    bumpRevision(MacStoreChange::all());
    emit accessRevoked(owner);
}

void MacDataStore::signOut()
{
    m_loads.cancelAll();
    // The owner is cleared, so the next claim by any user counts as a first claim and purges
    // nothing.
    m_ownerId.reset();
    m_projectMutations.resetForOwner(std::nullopt);
    m_sectionMutations.resetForOwner(std::nullopt);
    resetWorkspaceState();
    setPhase(Phase{Phase::cold, {}});
    bumpRevision(MacStoreChange::all());
}

void MacDataStore::pruneDetachedData(const QSet<QUuid> &projectIds, const QSet<QUuid> &taskIds)
{
    MacWorkspaceScope::pruneDetachedData(m_state, projectIds, taskIds);
    // m_loads is trimmed to the same project set, so completed reads kept for a forgotten project
    // go with it.
    m_loads.keepCompletedReadsOf(projectIds);
}

// --- Task, view and rank writes ---

void MacDataStore::upsertTask(const TaskItem &task)
{
    // When placeTask returns false, nothing changed, so nothing is announced.
    if (isReadyForWrites() && placeTask(task))
        noteChange(MacStoreChange::ofTasks({task.id}));
}

bool MacDataStore::placeTask(const TaskItem &task)
{
    // The completion actor is noted even when the task ends up not placed.
    if (m_sync)
        m_sync->noteCompletionActor(task);
    // Placement is built on each call, so it uses the current time and day clock offset.
    const MacTaskPlacement placement(now(), m_services.dayClockOffset(), m_services.calendar);
    switch (placement.upsert(m_state, task)) {
    case MacTaskPlacement::Outcome::placed:
        return true;
    case MacTaskPlacement::Outcome::unknownProject:
        // The task is dropped for now, and a realtime refresh is scheduled so that its project can
        // arrive.
        if (m_sync)
            m_sync->scheduleRealtimeRefresh();
        return false;
    case MacTaskPlacement::Outcome::notShown:
        return false;
    }
    return false;
}

void MacDataStore::upsertMovedTask(const TaskItem &task, const QUuid &earlierProjectId)
{
    if (!isReadyForWrites())
        return;
    // The task leaves the earlier project only when the ids differ; an upsert within the same
    // project skips that step.
    const bool left = task.projectId != earlierProjectId;
    if (left)
        MacTaskPlacement::leaveEarlierProject(m_state, task, earlierProjectId);
    // Moved into a project the store does not list, the task has still left the earlier one.
    if (placeTask(task) || left)
        noteChange(MacStoreChange::ofTasks({task.id}));
}

void MacDataStore::removeTasks(const QSet<QUuid> &ids)
{
    // An empty id set returns early and announces nothing.
    if (!isReadyForWrites() || ids.isEmpty())
        return;
    MacTaskPlacement::remove(m_state, ids);
    noteChange(MacStoreChange::ofTasks(ids));
}

void MacDataStore::markTasksSeen(const QSet<QUuid> &ids, Timestamp seenAt)
{
    if (!isReadyForWrites() || ids.isEmpty())
        return;
    // isReadyForWrites requires an owner, so m_ownerId holds a value here.
    MacStoreLocalWrites::markSeen(m_state, *m_ownerId, ids, seenAt);
    MacStoreChange change = MacStoreChange::ofTasks(ids);
    change.otherRows = true;
    noteChange(std::move(change));
}

void MacDataStore::restoreTasksSeen(const QSet<QUuid> &ids, const QList<TaskView> &before)
{
    if (!isReadyForWrites() || ids.isEmpty())
        return;
    // before holds the views as they were before markTasksSeen, which this undoes.
    MacStoreLocalWrites::restoreSeen(m_state, ids, before);
    MacStoreChange change = MacStoreChange::ofTasks(ids);
    change.otherRows = true;
    noteChange(std::move(change));
}

void MacDataStore::syncRanks(const QList<TaskPipelineRank> &newRanks)
{
    if (!isReadyForWrites())
        return;
    // The whole rank list is replaced, not merged.
    MacStoreLocalWrites::replaceRanks(m_state, newRanks);
    noteChange(MacStoreChange::ofOtherRows());
}

void MacDataStore::syncWorking(const QList<TaskPipelineWorking> &marks)
{
    if (!isReadyForWrites())
        return;
    MacStoreLocalWrites::replaceWorking(m_state, marks);
    noteChange(MacStoreChange::ofOtherRows());
}

// --- Operations of the loading and realtime half ---

void MacDataStore::applyLoadedWorkspace(const MacLoadedWorkspace &loaded)
{
    // A load clears the invalidation, the restored-data flag and the last failure, so the
    // scheduler accepts saves of the state again.
    loaded.writeInto(m_state);
    m_state.authorizationInvalidated = false;
    m_state.isFromDisk = false;
    m_state.lastFailure.reset();
    setPhase(Phase{Phase::ready, {}});
    // noteChange rather than bumpRevision, so the freshly loaded workspace is saved to the cache.
    noteChange(MacStoreChange::all());
}

void MacDataStore::failLoad(const QString &message)
{
    // Before ready the store shows the failure as its phase; once ready, data already shown is
    // kept.
    if (!m_phase.is(Phase::ready)) {
        setPhase(Phase::makeFailed(message));
        return;
    }
    // A live workspace ignores the failure; only restored data records it, so the page can show
    // that the disk copy could not be refreshed.
    if (!m_state.isFromDisk)
        return;
    m_state.lastFailure = message;
    bumpRevision(MacStoreChange::all());
}

void MacDataStore::beginFeedsRefresh()
{
    // Not announced by itself: the feeds' own revision follows.
    m_state.calendarItemsReady = false;
}

void MacDataStore::applyFeeds(const MacFetchedFeeds &feeds)
{
    feeds.writeInto(m_state);
    noteChange(MacStoreChange::ofOtherRows());
}

void MacDataStore::applyProjectComments(const QUuid &projectId, const QList<Comment> &comments)
{
    // insert replaces any comments held for that project.
    m_state.commentsByProject.insert(projectId, comments);
    noteChange(MacStoreChange::ofOtherRows());
}

void MacDataStore::applyCompletedProjectTasks(const QUuid &projectId, const QList<TaskItem> &completed)
{
    // Completed tasks are kept sorted by the open-task order.
    m_state.completedByProject.insert(projectId, StoreList<TaskItem>::fromList(completed, &TaskListOrder::openTask));
    noteChange(MacStoreChange::ofOtherRows());
}

void MacDataStore::applyFetchedRanks(const QList<TaskPipelineRank> &fetched)
{
    // Fetched ranks pass through heldRanks against the ids of the tasks the state holds.
    m_state.ranks = MacWorkspaceScope::heldRanks(StoreList<TaskPipelineRank>::fromList(fetched), m_state.heldTaskIds());
    noteChange(MacStoreChange::ofOtherRows());
}

void MacDataStore::applyActivity(const QList<ActivityEvent> &activity, const QUuid &rowId)
{
    m_state.activity = activity;
    noteChange(MacStoreChange::ofActivity(rowId));
}

bool MacDataStore::removeActivity(const QUuid &rowId)
{
    // Nothing removed means false and no announcement.
    if (m_state.activity.removeIf([&](const ActivityEvent &held) { return held.id == rowId; }) == 0)
        return false;
    noteChange(MacStoreChange::ofActivity(rowId));
    return true;
}

void MacDataStore::upsertWorkingMark(const TaskPipelineWorking &mark)
{
    // Any mark by the same user on this task is removed first, so reapplying a mark replaces it
    // instead of adding a second one.
    m_state.pipelineWorking.removeKeyWhere(mark.taskId,
                                           [&](const TaskPipelineWorking &held) { return held.userId == mark.userId; });
    m_state.pipelineWorking.append(mark);
    noteChange(MacStoreChange::ofOtherRows());
}

bool MacDataStore::removeWorkingMark(const QUuid &taskId, const QUuid &userId)
{
    const auto sameUser = [&](const TaskPipelineWorking &held) { return held.userId == userId; };
    if (m_state.pipelineWorking.removeKeyWhere(taskId, sameUser) == 0)
        return false;
    noteChange(MacStoreChange::ofOtherRows());
    return true;
}

// --- Single rows pages push ---

void MacDataStore::applyCalendarItem(const CalendarItem &item, const QUuid &user)
{
    // The calendar's time zone is passed, since placing the item depends on it.
    if (isReadyFor(user) && MacStoreLocalWrites::placeCalendarItem(m_state, item, m_services.calendar.timeZone()))
        noteChange(MacStoreChange::ofOtherRows());
}

void MacDataStore::applyComment(const Comment &comment, const QUuid &user)
{
    if (isReadyFor(user) && MacStoreLocalWrites::placeComment(m_state, comment))
        noteChange(MacStoreChange::ofOtherRows());
}

void MacDataStore::applyTrackerStep(const TrackerStep &step, const QUuid &user)
{
    if (isReadyFor(user) && MacStoreLocalWrites::placeTrackerStep(m_state, step))
        noteChange(MacStoreChange::ofOtherRows());
}

void MacDataStore::removeTrackerStep(const QUuid &stepId, const QUuid &user)
{
    if (isReadyFor(user) && MacStoreLocalWrites::removeTrackerStep(m_state, stepId))
        noteChange(MacStoreChange::ofOtherRows());
}

void MacDataStore::applyCycleTracker(const CycleTracker &tracker, const QUuid &user)
{
    if (isReadyFor(user) && MacStoreLocalWrites::placeCycleTracker(m_state, tracker, m_services.calendar.locale()))
        noteChange(MacStoreChange::ofOtherRows());
}

void MacDataStore::removeCycleTracker(const QUuid &trackerId, const QUuid &user)
{
    if (isReadyFor(user) && MacStoreLocalWrites::removeCycleTracker(m_state, trackerId))
        noteChange(MacStoreChange::ofOtherRows());
}

// --- Start from the disk cache ---

bool MacDataStore::canHydrateFromDisk() const
{
    // Only an ownerless store still in the cold phase can be hydrated; any claim, load or failure
    // before the cache arrives wins.
    return !m_ownerId && m_phase.is(Phase::cold);
}

void MacDataStore::hydrateFromDisk(const std::optional<MacDataCachePayload> &payload)
{
    if (!canHydrateFromDisk())
        return;
    if (!payload) {
        // No payload leaves the store cold with no owner, so a normal load follows.
        MacCacheHydration::logCold();
        return;
    }
    // The owner comes from the payload unchecked; a different signed-in user later takes
    // ownership, which resets the state and purges the cache.
    m_ownerId = payload->ownerId;
    m_projectMutations.resetForOwner(payload->ownerId);
    m_sectionMutations.resetForOwner(payload->ownerId);
    MacCacheHydration::writeInto(*payload, m_state, now());
    setPhase({Phase::ready, {}});
    // bumpRevision rather than noteChange, so restored data is not written straight back to the
    // cache.
    bumpRevision(MacStoreChange::all());
}

// --- Projects, check-ins, notifications and sidebar sections ---

void MacDataStore::restartLoad(const QUuid &user)
{
    // Example: a ready, valid store with no load running returns after cancelLoad, since a local
    // change needs no reload there.
    const bool loadWanted =
        m_loads.loadTask.has_value() || !m_phase.is(Phase::ready) || m_state.authorizationInvalidated;
    // The running load is cancelled whether or not a new one follows.
    m_loads.cancelLoad();
    if (!loadWanted)
        return;
    // The handle is not kept: the refresh entry owns the load it starts.
    refreshWhileAlive(QPointer<MacDataStore>(this), user);
}

void MacDataStore::applyLocalProject(const Project &project, const QUuid &user)
{
    recordProjectChange(project, user);
}

bool MacDataStore::recordProjectChange(const Project &project, const QUuid &user)
{
    // A mutation not recorded changes nothing and restarts no load.
    if (!claimOwner(user, false) || !m_projectMutations.recordUpsert(project, user))
        return false;
    // The load restarts before the project is placed locally.
    restartLoad(user);
    MacStoreLocalWrites::placeProject(m_state, project, user);
    noteChange(MacStoreChange::ofProjects({project.id}));
    return true;
}

bool MacDataStore::removeProject(const QUuid &projectId, const QUuid &user)
{
    // Allowed after access was revoked, so a removal the user made is still remembered.
    if (!claimOwner(user, true) || !m_projectMutations.recordDeletion(projectId, user))
        return false;
    restartLoad(user);
    MacStoreLocalWrites::forgetProject(m_state, projectId);
    // Data is pruned against the projects still known and the tasks still held.
    pruneDetachedData(m_state.knownProjectIds, m_state.heldTaskIds());
    // Its tasks and every row about them went too.
    noteChange(MacStoreChange::all());
    return true;
}

void MacDataStore::applyRestoredProject(const Project &project, const QList<TaskItem> &tasks, const QUuid &user)
{
    // Only an unarchived personal project of this user is restored; an unknown archive flag counts
    // as not archived.
    if (!isReadyFor(user) || project.isArchived.value_or(false) || !isPersonalProjectOf(project, user))
        return;
    MacStoreLocalWrites::placeProject(m_state, project, user);
    const MacTaskPlacement placement(now(), m_services.dayClockOffset(), m_services.calendar);
    placement.placeRestoredProject(m_state, project.id, tasks);
    MacStoreChange change = MacStoreChange::ofProjects({project.id});
    // The change names the project and every restored task.
    for (const TaskItem &task : tasks)
        change.taskIds.insert(task.id);
    noteChange(std::move(change));
}

std::optional<quint64> MacDataStore::projectMutationRevision(const QUuid &user)
{
    if (!claimOwner(user, false))
        return std::nullopt;
    // Read after the claim, so a claim that switched owner returns the revision of the reset
    // mutations.
    return m_projectMutations.revision;
}

QList<Project> MacDataStore::applyProjectMutations(const QList<Project> &fetched, quint64 baseRevision,
                                                   const QUuid &user) const
{
    const std::optional<QUuid> signedIn = m_services.currentUserId();
    // Being const, this does not claim; a store owned by someone else, or a user not signed in,
    // gets the fetched list back unchanged.
    if (!ownsStore(user) || !signedIn || *signedIn != user)
        return fetched;
    return m_projectMutations.apply(fetched, baseRevision, user);
}

void MacDataStore::applyCheckIn(const CheckIn &checkIn, const QUuid &user)
{
    // Check-ins are ignored while the feature is off or not yet known.
    if (!isReadyFor(user) || !m_state.checkInsEnabled.value_or(false))
        return;
    MacStoreLocalWrites::placeCheckIn(m_state, checkIn);
    noteChange(MacStoreChange::ofOtherRows());
}

template <typename Row>
void MacDataStore::removeFeedItem(QList<Row> MacWorkspaceState::*list, const QUuid &itemId, const QUuid &user)
{
    if (!isReadyFor(user))
        return;
    // A pointer to a member lets one body serve both the check-in and calendar lists; nothing
    // removed means no announcement.
    if ((m_state.*list).removeIf([&](const Row &row) { return row.id == itemId; }) == 0)
        return;
    noteChange(MacStoreChange::ofOtherRows());
}

void MacDataStore::removeCheckIn(const QUuid &checkInId, const QUuid &user)
{
    removeFeedItem(&MacWorkspaceState::checkIns, checkInId, user);
}

void MacDataStore::removeCalendarItem(const QUuid &itemId, const QUuid &user)
{
    removeFeedItem(&MacWorkspaceState::calendarItems, itemId, user);
}

void MacDataStore::setSmartFilterVisibility(const QString &filterId, bool visible)
{
    if (!isReadyForWrites())
        return;
    // An absent map counts as empty; writing a value already held returns early, so no save is
    // scheduled.
    QMap<QString, bool> visibility = m_state.smartFilterVisibility.value_or(QMap<QString, bool>{});
    const auto known = visibility.constFind(filterId);
    if (known != visibility.cend() && *known == visible)
        return;
    visibility.insert(filterId, visible);
    m_state.smartFilterVisibility = std::move(visibility);
    noteChange(MacStoreChange::ofOtherRows());
}

void MacDataStore::applyNotifications(const QList<AppNotification> &list, const QUuid &user)
{
    if (!isReadyFor(user))
        return;
    // The whole notification list is replaced.
    m_state.notifications = list;
    noteChange(MacStoreChange::ofOtherRows());
}

std::optional<quint64> MacDataStore::sectionMutationRevision(const QUuid &user)
{
    if (!claimOwner(user, false))
        return std::nullopt;
    return m_sectionMutations.revision;
}

QList<SidebarSection> MacDataStore::applySectionMutations(const QList<SidebarSection> &sections, quint64 baseRevision,
                                                          const QUuid &user) const
{
    const std::optional<QUuid> signedIn = m_services.currentUserId();
    if (!ownsStore(user) || !signedIn || *signedIn != user)
        return sections;
    return m_sectionMutations.apply(sections, baseRevision, user);
}

// --- Refresh entry ---

QCoro::Task<> MacDataStore::refreshWorkspace(QUuid user, bool force)
{
    const std::optional<QUuid> signedIn = m_services.currentUserId();
    // Not signed in, or a different user, returns at once.
    if (!signedIn || *signedIn != user)
        co_return;

    // Example: a store restored from disk has isFromDisk set, so an unforced refresh still loads
    // over it.
    if (!ownsStore(user)) {
        takeOwnership(user);
    } else if (!force && m_phase.is(Phase::ready) && !m_state.isFromDisk) {
        co_return;
    }

    QPointer<MacDataStore> self(this);
    // A running load is joined; a forced call asks for one more load after it instead of starting
    // a second one.
    if (m_loads.loadTask) {
        if (force)
            m_loads.forceReloadAfterCurrentLoad = true;
        // The shared task is copied, because m_loads.loadTask may be reset during the wait.
        const auto running = *m_loads.loadTask;
        co_await running.result();
        co_return;
    }

    // A ready store stays ready while it reloads, so the data shown is not replaced by a loading
    // phase.
    if (!m_phase.is(Phase::ready))
        setPhase(Phase{Phase::loading, {}});
    // If the generation differs after the wait, the load slots belong to a later load, and this
    // call leaves them alone.
    const quint64 generation = m_loads.loadGeneration;
    m_loads.loadCancellation = std::make_unique<zelvor::async::CancellationSource>();
    // SharedTask starts the load once and lets joining refreshes await the same result.
    const auto started = zelvor::async::SharedTask<bool>::start(runLoad(user, m_loads.loadCancellation->token()));
    m_loads.loadTask = started;
    co_await started.result();
    if (!self || m_loads.loadGeneration != generation)
        co_return;
    m_loads.loadTask.reset();
    m_loads.loadCancellation.reset();
    // The flag is cleared before recursing, so a force that arrives during the reload asks for yet
    // another one.
    if (m_loads.forceReloadAfterCurrentLoad && ownsStore(user)) {
        m_loads.forceReloadAfterCurrentLoad = false;
        co_await refreshWorkspace(user, true);
    }
}

QCoro::Task<bool> MacDataStore::runLoad(QUuid user, zelvor::async::CancellationToken token)
{
    // The load body holds the store itself and checks it after each of its waits.
    if (m_sync)
        // The load reports its failures through the phase; none escapes to the awaiting refreshes.
        co_await runToEnd(m_sync->loadWorkspace(user, std::move(token)));
    // Always true: the shared task's value only marks that the load has ended.
    co_return true;
}

QCoro::Task<> MacDataStore::refreshCompleted(QUuid projectId, QUuid user)
{
    // Skipped for a user who does not own the store, an unknown project, or completed tasks
    // already loaded.
    if (!ownsStore(user) || !m_state.knownProjectIds.contains(projectId)
        || m_state.completedByProject.contains(projectId))
        co_return;
    // A fetch already running for this project is joined.
    if (const auto running = m_loads.completedTasks.constFind(projectId); running != m_loads.completedTasks.cend()) {
        const auto shared = *running;
        co_await shared.result();
        co_return;
    }
    QPointer<MacDataStore> self(this);
    QCoro::Task<> body =
        m_sync ? m_sync->fetchCompletedProjectTasks(projectId, user) : []() -> QCoro::Task<> { co_return; }();
    const auto fetch = zelvor::async::SharedTask<bool>::start(runToEnd(std::move(body)));
    m_loads.completedTasks.insert(projectId, fetch);
    co_await fetch.result();
    // Only its own entry is removed; a later fetch for the same project may have replaced it.
    if (self && m_loads.completedTasks.value(projectId) == fetch)
        m_loads.completedTasks.remove(projectId);
}

QCoro::Task<> MacDataStore::refreshComments(QUuid projectId, QUuid user)
{
    // Forwarded to the sync helper when there is one; otherwise it ends at once.
    if (m_sync)
        co_await m_sync->refreshComments(projectId, user);
}

#include "moc_MacDataStore.cpp"
