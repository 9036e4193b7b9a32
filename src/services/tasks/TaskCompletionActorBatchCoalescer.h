#pragma once

#include "models/TaskItem.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QUuid>

// Gathers the completed tasks of a burst of store updates, so their completers are asked for in
// one prefetch. The store schedules one flush when enqueue() says so and takes the batch then.
struct TaskCompletionActorBatchCoalescer {
    QHash<QUuid, TaskItem> pending;
    bool isScheduled = false;

    // Keeps a completed task with a completer (the latest copy of it); drops any other. True
    // only when this call is the one that must schedule the flush.
    bool enqueue(const TaskItem &task);
    QList<TaskItem> takePending();
};
