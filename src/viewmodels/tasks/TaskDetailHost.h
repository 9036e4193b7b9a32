#pragma once

#include "models/Profile.h"
#include "models/Project.h"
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
// pages and My Home implement it; both are QObjects, which the panel's model checks before it
// reaches back to its page.
class TaskDetailHost {
public:
    virtual ~TaskDetailHost() = default;

    virtual const TaskPageEnvironment &environment() const = 0;
    virtual std::optional<TaskItem> taskWithId(const QUuid &id) const = 0;
    // The project the page files the task under, when it knows it.
    virtual std::optional<Project> projectForTask(const TaskItem &task) const = 0;
    // The panel's model for one of the page's tasks. Its edits and their rollbacks reach the page
    // (applyTaskUpdate) and its refusals become the page's error (showWriteRefusal), also when
    // they land after the panel closed; `callbacks` brings the panel's own.
    std::unique_ptr<TaskDetailViewModel> makeDetailViewModel(const TaskItem &task, TaskDetailCallbacks callbacks = {});
    // Who may be assigned the task: by default the assignable people of its project, or its
    // current assignees the directory knows when the page does not hold the project.
    virtual QList<Profile> assigneeChoices(const TaskItem &task) const;
    std::optional<QString> projectOrganizationName(const TaskItem &task) const;
    virtual QCoro::Task<> addSubtask(TaskItem task, QString text) = 0;
    virtual QCoro::Task<> addNote(TaskItem task, QString text) = 0;
    // An empty title lets the page name the link.
    virtual QCoro::Task<> addLink(TaskItem task, QString url, QString title) = 0;
    virtual QCoro::Task<> setAssignees(TaskItem task, QList<QUuid> assigneeIds) = 0;
    // Calls `changed` in `context` whenever the page's tasks may have changed.
    virtual QMetaObject::Connection followTasks(QObject *context, std::function<void()> changed) = 0;

    // The page's side of a panel's edit: the task as the panel shows it now goes to the page and
    // the store.
    virtual void applyTaskUpdate(const TaskItem &task) = 0;
    // A refused write's message becomes the page's error; each is announced, also one in the same
    // words as the one before.
    virtual void showWriteRefusal(const QString &message) = 0;
};
