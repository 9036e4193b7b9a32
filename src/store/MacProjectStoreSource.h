#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <functional>

// Optimistic project writes of My Home and the project page, bound to one user.
struct MacProjectStoreSource {
    std::function<void(const Project &project)> apply;
    std::function<void(const Project &project, const QList<TaskItem> &tasks)> applyRestored;
    std::function<bool(QUuid projectId)> remove;
};
