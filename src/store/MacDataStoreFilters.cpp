/*
 * Helpers that trim or regroup store data. They build rank keys, keep only the ranks and working
 * marks whose tasks are held, keep completed lists only for known projects, group tracker steps by
 * project, and expose the completion order. Hydration calls heldRanks first and passes the
 * surviving rank keys to heldWorkingRows, so a working mark is kept only beside a kept rank.
 */
#include "store/MacDataStore.h"

QList<QString> MacDataStore::pipelineRowKeys(const StoreList<TaskPipelineRank> &ranks)
{
    QList<QString> keys;
    keys.reserve(ranks.size());
    for (const TaskPipelineRank &rank : ranks)
        keys.append(rank.id());
    return keys;
}

StoreList<TaskPipelineRank> MacDataStore::heldRanks(const StoreList<TaskPipelineRank> &ranks,
                                                    const QSet<QUuid> &heldTaskIds)
{
    StoreList<TaskPipelineRank> kept = ranks;
    // A rank survives only when its task id is among the held task ids; the input list is copied,
    // not changed.
    kept.removeIf([&](const TaskPipelineRank &rank) { return !heldTaskIds.contains(rank.taskId); });
    return kept;
}

StoreList<TaskPipelineWorking> MacDataStore::heldWorkingRows(const StoreList<TaskPipelineWorking> &marks,
                                                             const QSet<QUuid> &heldTaskIds,
                                                             const QSet<QString> &rankKeys)
{
    StoreList<TaskPipelineWorking> kept = marks;
    kept.removeIf([&](const TaskPipelineWorking &mark) {
        // A mark must pass both tests: its task is held, and a rank with the same key survived.
        return !heldTaskIds.contains(mark.taskId) || !rankKeys.contains(mark.id());
    });
    return kept;
}

QHash<QUuid, StoreList<TaskItem>>
MacDataStore::completedForKnownProjects(const QHash<QUuid, StoreList<TaskItem>> &completed) const
{
    return keepEntriesForIds(completed, knownProjectIds);
}

QHash<QUuid, QList<TrackerStep>> MacDataStore::groupTrackerStepsByProject(const QList<TrackerStep> &steps)
{
    QHash<QUuid, QList<TrackerStep>> grouped;
    // operator[] creates a project's bucket on first use, and steps keep their input order within
    // each project.
    for (const TrackerStep &step : steps)
        grouped[step.projectId].append(step);
    return grouped;
}

bool MacDataStore::completedTaskOrder(const TaskItem &a, const TaskItem &b)
{
    return TaskListOrder::completion(a, b);
}
