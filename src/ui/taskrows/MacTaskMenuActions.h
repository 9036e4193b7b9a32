#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"
#include "services/domain/TaskQuickDueDate.h"
#include "ui/taskrows/MacTaskPipelineAction.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

// What the entries of the task context menu ask of the page that shows it. Each call returns at
// once; the page starts whatever work follows.
class MacTaskMenuActions {
public:
    virtual ~MacTaskMenuActions() = default;

    virtual void toggleExpanded(const QList<TaskItem> &tasks) = 0;
    virtual void rename(const TaskItem &task) = 0;
    virtual void copyTitle(const TaskItem &task) = 0;
    virtual void requestDuplicate(const TaskItem &task) = 0;
    virtual void toggleComplete(const QList<TaskItem> &tasks) = 0;
    virtual void togglePriority(const QList<TaskItem> &tasks) = 0;
    virtual void setDueDate(const TaskItem &task, TaskQuickDueDate pick) = 0;
    // `assigneeIds` is the task's complete new assignee list.
    virtual void assign(const TaskItem &task, const QList<QUuid> &assigneeIds) = 0;
    virtual void ping(const TaskItem &task) = 0;
    virtual void requestDelete(const QList<TaskItem> &tasks) = 0;
    virtual void moveToProject(const TaskItem &task, const Project &project) = 0;
    virtual void toggleWorking() = 0;
    // The entry carries its person and whether it removes, as the menu showed them.
    virtual void runPipelineAction(const TaskItem &task, const MacTaskPipelineAction &action) = 0;
};
