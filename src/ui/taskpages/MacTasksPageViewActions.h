#pragma once

#include "models/TaskItem.h"

#include <QtCore/QList>

// What the Tasks page does itself when a row's menu asks: the choices that change what the page
// shows (expansion, renaming) or open one of its sheets (duplicate, delete confirmation).
class MacTasksPageViewActions {
public:
    virtual ~MacTasksPageViewActions() = default;

    virtual void toggleTaskExpansion(const TaskItem &task) = 0;
    virtual void startRename(const TaskItem &task) = 0;
    virtual void requestDuplicate(const TaskItem &task) = 0;
    virtual void requestTaskDeletion(const QList<TaskItem> &tasks) = 0;
};
