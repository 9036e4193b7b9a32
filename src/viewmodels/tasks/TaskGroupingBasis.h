#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"
#include "store/StoreList.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// What a task page's groups were last built from: the store's lists as they were (shared, not
// copied), the projects and viewer they were grouped for, and the day a date filter was judged
// on. A later snapshot that differs from it only in a few rows is applied row by row.
struct TaskGroupingBasis {
    StoreList<TaskItem> activeTasks;
    // This Week lists the recently completed tasks after the open ones.
    std::optional<StoreList<TaskItem>> completedTasks;
    QList<Project> projects;
    std::optional<QString> orgName;
    QUuid userId;
    QDate filterDay;
    QByteArray filterZone;
};
