#pragma once

#include "models/StatusUpdate.h"
#include "models/TaskItem.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <functional>

// What the task detail panel's model tells the page and the store it was opened from, fixed when
// the model is made. Each is optional.
struct TaskDetailCallbacks {
    // The task as the panel shows it now: after an edit, and again after a refused edit is undone.
    std::function<void(const TaskItem &)> taskChanged;
    // The message of an edit the backend refused.
    std::function<void(const QString &)> contentWriteRefused;
    // The task's status updates after they loaded or changed.
    std::function<void(const QUuid &taskId, const QList<StatusUpdate> &updates)> updatesChanged;
    // Re-read the directory's update counts once a posted update is written.
    bool refreshesUpdateCountsAfterPost = false;
};
