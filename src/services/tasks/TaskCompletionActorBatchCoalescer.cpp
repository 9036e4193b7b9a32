/*
 * Keeps the latest copy of each completed task until the store takes the batch; enqueue() answers
 * true only for the first kept task since the last takePending().
 */
#include "services/tasks/TaskCompletionActorBatchCoalescer.h"

bool TaskCompletionActorBatchCoalescer::enqueue(const TaskItem &task)
{
    if (task.isOpen() || !task.completedBy) {
        pending.remove(task.id);
        return false;
    }
    pending.insert(task.id, task);
    if (isScheduled)
        return false;
    isScheduled = true;
    return true;
}

QList<TaskItem> TaskCompletionActorBatchCoalescer::takePending()
{
    QList<TaskItem> tasks = pending.values();
    pending.clear();
    isScheduled = false;
    return tasks;
}
