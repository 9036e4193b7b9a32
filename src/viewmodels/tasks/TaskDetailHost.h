#pragma once

#include "models/Profile.h"
#include "models/TaskItem.h"
#include "viewmodels/tasks/TaskDetailCallbacks.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class TaskDetailViewModel;

// The page a task detail panel opens from: it holds the task by id, makes the panel's model, and
// takes the panel's new subtasks, notes, links and assignee lists as its own row writes. The task
// pages and My Home implement it.
class TaskDetailHost {
public:
    virtual ~TaskDetailHost() = default;

    virtual const TaskPageEnvironment &environment() const = 0;
    virtual std::optional<TaskItem> taskWithId(const QUuid &id) const = 0;
    virtual std::unique_ptr<TaskDetailViewModel> makeDetailViewModel(const TaskItem &task,
                                                                     TaskDetailCallbacks callbacks) = 0;
    virtual QList<Profile> assigneeChoices(const TaskItem &task) const = 0;
    virtual std::optional<QString> projectOrganizationName(const TaskItem &task) const = 0;
    virtual QCoro::Task<> addSubtask(TaskItem task, QString text) = 0;
    virtual QCoro::Task<> addNote(TaskItem task, QString text) = 0;
    // An empty title lets the page name the link.
    virtual QCoro::Task<> addLink(TaskItem task, QString url, QString title) = 0;
    virtual QCoro::Task<> setAssignees(TaskItem task, QList<QUuid> assigneeIds) = 0;
    // Calls `changed` in `context` whenever the page's tasks may have changed.
    virtual QMetaObject::Connection followTasks(QObject *context, std::function<void()> changed) = 0;
};
