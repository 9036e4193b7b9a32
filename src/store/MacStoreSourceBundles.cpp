/*
 * Builds the callback bundles that page models use to read and write the store. Each closure
 * captures a QPointer to the store and the user it was made for, and passes that user on every
 * call so the store sees who is asking. Once the store is gone, each callback becomes a no-op: it
 * returns an empty snapshot, false or no revision, or hands the fetched list back unchanged. Async
 * work goes through the free coroutines above, so each coroutine frame holds its own copies of its
 * arguments.
 */
#include "store/MacStoreSourceBundles.h"

#include "store/MacDataStore.h"

#include <QtCore/QPointer>

namespace {

// The async closures forward to these, so the coroutine frames own their arguments rather than
// pointing into a closure that its holder may replace while the work is suspended.
QCoro::Task<> refreshFor(QPointer<MacDataStore> store, QUuid owner, bool force)
{
    // If the store is already gone, the task finishes at once with nothing done.
    if (store)
        co_await store->refreshWorkspace(owner, force);
}

QCoro::Task<> refreshCompletedFor(QPointer<MacDataStore> store, QUuid owner, QUuid projectId)
{
    if (store)
        co_await store->refreshCompleted(projectId, owner);
}

QCoro::Task<> refreshCommentsFor(QPointer<MacDataStore> store, QUuid owner, QUuid projectId)
{
    if (store)
        co_await store->refreshComments(projectId, owner);
}

} // namespace

TaskStoreSource MacStoreSourceBundles::makeTaskStoreSource(MacDataStore &target, const QUuid &owner)
{
    // The QPointer becomes null if the store is destroyed, and each closure checks it before
    // calling.
    const QPointer<MacDataStore> store(&target);
    TaskStoreSource source;
    // A destroyed store yields an empty snapshot rather than failing.
    source.snapshot = [store, owner] { return store ? store->snapshotForOwner(owner) : TaskStoreSnapshot::empty(); };
    // The arguments are copied into refreshFor by value, so the coroutine does not read this
    // closure's captures after it suspends.
    source.refresh = [store, owner](bool force) { return refreshFor(store, owner, force); };
    source.refreshCompleted = [store, owner](QUuid projectId) { return refreshCompletedFor(store, owner, projectId); };
    source.upsert = [store, owner](const TaskItem &task) {
        if (store)
            store->upsertTask(task, owner);
    };
    source.remove = [store, owner](const QSet<QUuid> &ids) {
        // The id set is passed on whole, so removing several tasks is one call to the store.
        if (store)
            store->removeTasks(ids, owner);
    };
    source.markSeen = [store, owner](const QSet<QUuid> &ids, Timestamp seenAt) {
        if (store)
            store->markTasksSeen(ids, seenAt, owner);
    };
    source.syncRanks = [store, owner](const QList<TaskPipelineRank> &newRanks) {
        if (store)
            store->syncRanks(newRanks, owner);
    };
    // Ranks and working marks are sent as whole lists, not row by row.
    source.syncWorking = [store, owner](const QList<TaskPipelineWorking> &marks) {
        if (store)
            store->syncWorking(marks, owner);
    };
    return source;
}

CalendarStoreSource MacStoreSourceBundles::makeCalendarStoreSource(MacDataStore &target, const QUuid &owner)
{
    const QPointer<MacDataStore> store(&target);
    // The first closure applies an item and the second removes one by id.
    return {
        [store, owner](const CalendarItem &item) {
            if (store)
                store->applyCalendarItem(item, owner);
        },
        [store, owner](QUuid itemId) {
            if (store)
                store->removeCalendarItem(itemId, owner);
        },
    };
}

CommentStoreSource MacStoreSourceBundles::makeCommentStoreSource(MacDataStore &target, const QUuid &owner)
{
    const QPointer<MacDataStore> store(&target);
    // Comment refresh goes through refreshCommentsFor for the same frame-ownership reason as the
    // task refresh.
    return {
        [store, owner](QUuid projectId) { return refreshCommentsFor(store, owner, projectId); },
        [store, owner](const Comment &comment) {
            if (store)
                store->applyComment(comment, owner);
        },
    };
}

TrackerStepStoreSource MacStoreSourceBundles::makeTrackerStepStoreSource(MacDataStore &target, const QUuid &owner)
{
    const QPointer<MacDataStore> store(&target);
    return {
        [store, owner](const TrackerStep &step) {
            if (store)
                store->applyTrackerStep(step, owner);
        },
        [store, owner](QUuid stepId) {
            if (store)
                store->removeTrackerStep(stepId, owner);
        },
    };
}

CycleTrackerStoreSource MacStoreSourceBundles::makeCycleTrackerStoreSource(MacDataStore &target, const QUuid &owner)
{
    const QPointer<MacDataStore> store(&target);
    return {
        [store, owner](const CycleTracker &tracker) {
            if (store)
                store->applyCycleTracker(tracker, owner);
        },
        [store, owner](QUuid trackerId) {
            if (store)
                store->removeCycleTracker(trackerId, owner);
        },
    };
}

NotificationStoreSource MacStoreSourceBundles::makeNotificationStoreSource(MacDataStore &target, const QUuid &owner)
{
    const QPointer<MacDataStore> store(&target);
    // There is only one closure here: notifications arrive as a whole list and are passed to the
    // store with the owner.
    return {[store, owner](const QList<AppNotification> &list) {
        if (store)
            store->applyNotifications(list, owner);
    }};
}

MacProjectStoreSource MacStoreSourceBundles::makeProjectStoreSource(MacDataStore &target, const QUuid &owner)
{
    const QPointer<MacDataStore> store(&target);
    // The second closure takes a project together with its tasks and passes both to the store's
    // restore path.
    return {
        [store, owner](const Project &project) {
            if (store)
                store->applyLocalProject(project, owner);
        },
        [store, owner](const Project &project, const QList<TaskItem> &tasks) {
            if (store)
                store->applyRestoredProject(project, tasks, owner);
        },
        [store, owner](QUuid projectId) { return store && store->removeProject(projectId, owner); },
    };
}

MacCheckInStoreSource MacStoreSourceBundles::makeCheckInStoreSource(MacDataStore &target, const QUuid &owner)
{
    // The check-in callbacks follow the same shape: apply an item, or remove one by id, both
    // tagged with the owner.
    const QPointer<MacDataStore> store(&target);
    return {
        [store, owner](const CheckIn &checkIn) {
            if (store)
                store->applyCheckIn(checkIn, owner);
        },
        [store, owner](QUuid checkInId) {
            if (store)
                store->removeCheckIn(checkInId, owner);
        },
    };
}

ProjectMutationSource MacStoreSourceBundles::makeProjectMutationSource(MacDataStore &target, const QUuid &owner)
{
    const QPointer<MacDataStore> store(&target);
    ProjectMutationSource source;
    // With no store there is no revision at all (nullopt), not a zero one.
    source.fetchRevision = [store, owner] { return store ? store->projectMutationRevision(owner) : std::nullopt; };
    // When the store is gone, reconcile hands back the fetched list untouched, so callers still
    // get the server's projects.
    source.reconcile = [store, owner](const QList<Project> &fetched, quint64 base) {
        return store ? store->applyProjectMutations(fetched, base, owner) : fetched;
    };
    // Writes report success as a bool; with a destroyed store the && skips the call and reports
    // false.
    source.apply = [store, owner](const Project &project) {
        return store && store->recordProjectChange(project, owner);
    };
    source.remove = [store, owner](QUuid projectId) { return store && store->removeProject(projectId, owner); };
    // Sections repeat the project pattern: a revision read, a reconcile against a base revision,
    // and recorded writes keyed by section id.
    source.sectionFetchRevision = [store, owner] {
        return store ? store->sectionMutationRevision(owner) : std::nullopt;
    };
    source.reconcileSections = [store, owner](const QList<SidebarSection> &fetched, quint64 base) {
        return store ? store->applySectionMutations(fetched, base, owner) : fetched;
    };
    source.insertSection = [store, owner](const SidebarSection &section) {
        return store && store->recordSectionInsert(section, owner);
    };
    source.applySectionLabel = [store, owner](const QString &id, const QString &label) {
        return store && store->recordSectionLabel(id, label, owner);
    };
    source.applySectionMembership = [store, owner](const QString &id, const QList<QString> &projectIds) {
        return store && store->recordSectionMembership(id, projectIds, owner);
    };
    source.applySectionPosition = [store, owner](const QString &id, qint64 position) {
        return store && store->recordSectionPosition(id, position, owner);
    };
    source.removeSection = [store, owner](const QString &id) {
        return store && store->recordSectionRemoval(id, owner);
    };
    return source;
}
