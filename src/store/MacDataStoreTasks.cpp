/*
 * Places single-task changes into the store lists. upsertTask first drops the ranks of users no
 * longer assigned and the working marks of users left without a rank. It then routes the task by
 * project: personal projects update the personal lists and visible team projects the team lists,
 * while other projects are ignored, with a realtime refresh when the project is unknown. Each
 * applied write bumps the revision and schedules a cache save. The owner overloads ignore calls
 * for users who do not own the store.
 */
#include "store/MacDataStore.h"

#include "models/ThisWeekTaskBucket.h"

#include <cmath>

bool MacDataStore::isFocusTask(const TaskItem &task) const
{
    // Focus ends at focusUntil; from that moment on the task is no longer a focus task.
    return task.focusUntil && *task.focusUntil > now();
}

// A held copy is replaced where it stands (the list is not re-sorted) or leaves when the task
// no longer belongs; a new task goes before the first held task that does not come before it.
void MacDataStore::placeTask(StoreList<TaskItem> &list, const TaskItem &task, bool belongs)
{
    if (!belongs) {
        list.removeKeyWhere(task.id, [](const TaskItem &) { return true; });
        return;
    }
    // A false result means no held copy, so the task is inserted in order.
    if (!list.replaceKey(task))
        list.insertOrdered(task);
}

void MacDataStore::placeInFetchedCompleted(const TaskItem &task)
{
    const auto fetched = completedByProject.find(task.projectId);
    // Only project lists already fetched are kept current; an unfetched project stays unfetched.
    if (fetched == completedByProject.end())
        return;
    // A list filled without its order would only ever append; give it the open-task order.
    if (!fetched->order())
        *fetched = StoreList<TaskItem>::fromList(fetched->toList(), &TaskListOrder::openTask);
    placeTask(*fetched, task, !task.isOpen());
}

void MacDataStore::placePersonalTask(const TaskItem &task)
{
    placeTask(personalActiveTasks, task, task.isOpen());
    // A completed focus task stays: the focus order puts it after the open ones.
    placeTask(personalFocusTasks, task, isFocusTask(task));
    placeInFetchedCompleted(task);
}

// This week as the day clock sees it: its offset shifts now when the clock was moved.
bool MacDataStore::wasCompletedThisWeek(const TaskItem &task) const
{
    if (task.isOpen())
        return false;
    // The offset in seconds is rounded to microseconds; for example, 1.5 s becomes 1,500,000.
    const auto offsetMicros = qint64(std::llround(m_services.dayClockOffset() * Timestamp::microsPerSecond));
    const auto bucket = ThisWeekTaskBucket::bucket(task.dueDate, task.isCompleted, task.completedAt,
                                                   now().addMicros(offsetMicros), m_services.calendar);
    // No bucket counts as not completed this week.
    return bucket && *bucket == ThisWeekTaskBucket::completedThisWeek;
}

void MacDataStore::placeTeamTask(const TaskItem &task)
{
    placeTask(activeTasks, task, task.isOpen());
    placeTask(focusTasks, task, isFocusTask(task));
    // The recently completed list is updated only if it was loaded.
    if (recentlyCompletedTasks)
        placeTask(*recentlyCompletedTasks, task, wasCompletedThisWeek(task));
    placeInFetchedCompleted(task);
    if (!task.isOpen())
        pipelineWorking.removeKeys({task.id});
}

void MacDataStore::upsertTask(const TaskItem &task)
{
    if (!isReadyForWrites())
        return;
    if (m_hooks.noteCompletionActor)
        m_hooks.noteCompletionActor(*this, task);

    // Whoever lost the assignment loses the task's pipeline place and working mark.
    const QList<QUuid> assignees = task.assigneeIds.value_or(QList<QUuid>());
    // With assignees {A} and ranks for A and B, B's rank goes here, and B's working mark goes in
    // the next step.
    ranks.removeKeyWhere(task.id, [&](const TaskPipelineRank &rank) { return !assignees.contains(rank.userId); });
    QSet<QUuid> rankedUsers;
    ranks.forEachWithKey(task.id, [&](const TaskPipelineRank &rank) { rankedUsers.insert(rank.userId); });
    pipelineWorking.removeKeyWhere(task.id,
                                   [&](const TaskPipelineWorking &mark) { return !rankedUsers.contains(mark.userId); });

    if (personalProjectIds.contains(task.projectId)) {
        placePersonalTask(task);
    } else if (visibleProjectIds.contains(task.projectId)) {
        placeTeamTask(task);
    } else {
        // A known project that is neither personal nor visible, such as an archived one, is
        // ignored without a refresh.
        if (!knownProjectIds.contains(task.projectId) && m_hooks.scheduleRealtimeRefresh)
            m_hooks.scheduleRealtimeRefresh(*this);
        return;
    }
    bumpRevision();
    scheduleCacheSave();
}

void MacDataStore::removeTasks(const QSet<QUuid> &ids)
{
    if (!isReadyForWrites() || ids.isEmpty())
        return;
    activeTasks.removeKeys(ids);
    focusTasks.removeKeys(ids);
    if (recentlyCompletedTasks)
        recentlyCompletedTasks->removeKeys(ids);
    personalActiveTasks.removeKeys(ids);
    personalFocusTasks.removeKeys(ids);
    // Every fetched completed list is trimmed too.
    for (auto it = completedByProject.begin(); it != completedByProject.end(); ++it)
        it->removeKeys(ids);
    ranks.removeKeys(ids);
    pipelineWorking.removeKeys(ids);
    bumpRevision();
    scheduleCacheSave();
}

void MacDataStore::markTasksSeen(const QSet<QUuid> &ids, Timestamp seenAt)
{
    if (!isReadyForWrites() || ids.isEmpty())
        return;
    QSet<QUuid> unseen = ids;
    for (TaskView &view : taskViews) {
        if (!ids.contains(view.taskId))
            continue;
        // Ids found here are removed, so only ids without a view remain.
        unseen.remove(view.taskId);
        // A read time never moves back.
        if (seenAt >= view.lastReadAt)
            view.lastReadAt = seenAt;
    }
    for (const QUuid &taskId : unseen)
        taskViews.append(TaskView{*ownerId, taskId, seenAt});
    bumpRevision();
    scheduleCacheSave();
}

void MacDataStore::syncRanks(const QList<TaskPipelineRank> &newRanks)
{
    if (!isReadyForWrites())
        return;
    ranks = StoreList<TaskPipelineRank>::fromList(newRanks);
    QSet<QString> keys;
    for (const TaskPipelineRank &rank : newRanks)
        keys.insert(rank.id());
    // Working marks whose rank is gone are dropped.
    pipelineWorking.removeIf([&](const TaskPipelineWorking &mark) { return !keys.contains(mark.id()); });
    bumpRevision();
    scheduleCacheSave();
}

void MacDataStore::syncWorking(const QList<TaskPipelineWorking> &marks)
{
    if (!isReadyForWrites())
        return;
    QSet<QString> rankKeys;
    for (const TaskPipelineRank &rank : ranks)
        rankKeys.insert(rank.id());
    QList<TaskPipelineWorking> kept;
    for (const TaskPipelineWorking &mark : marks) {
        // A mark is kept only for an active team task that still has its rank.
        if (activeTasks.containsKey(mark.taskId) && rankKeys.contains(mark.id()))
            kept.append(mark);
    }
    pipelineWorking = StoreList<TaskPipelineWorking>::fromList(kept);
    // The list counts as ready even when empty.
    pipelineWorkingReady = true;
    bumpRevision();
    scheduleCacheSave();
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
