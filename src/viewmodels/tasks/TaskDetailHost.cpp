/*
 * Host-side helpers for the task detail panel. They build the panel's view model with write
 * callbacks bound to the page, and derive the assignee choices and the organisation name from the
 * task's project.
 */
#include "viewmodels/tasks/TaskDetailHost.h"

#include "services/directory/DirectoryStore.h"
#include "viewmodels/tasks/TaskAssigneeChoices.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

std::unique_ptr<TaskDetailViewModel> TaskDetailHost::makeDetailViewModel(const TaskItem &task,
                                                                         TaskDetailCallbacks callbacks)
{
    // A write may land after its page went; the page's object tells whether it still stands.
    const QPointer<QObject> page(dynamic_cast<QObject *>(this));
    // The host must also be a QObject; otherwise page is null and the assertion fires in debug
    // builds.
    Q_ASSERT(page);
    // Any callbacks the caller set for these two are replaced; the other fields pass through
    // unchanged.
    callbacks.taskChanged = [page, host = this](const TaskItem &changed) {
        if (page)
            host->applyTaskUpdate(changed);
    };
    callbacks.contentWriteRefused = [page, host = this](const QString &message) {
        if (page)
            host->showWriteRefusal(message);
    };
    return std::make_unique<TaskDetailViewModel>(task, environment(), std::move(callbacks));
}

QList<Profile> TaskDetailHost::assigneeChoices(const TaskItem &task) const
{
    // Without a directory, no choices are offered.
    if (!environment().directory)
        return {};
    return TaskAssigneeChoices::forTask(task, projectForTask(task), *environment().directory);
}

std::optional<QString> TaskDetailHost::projectOrganizationName(const TaskItem &task) const
{
    const std::optional<Project> project = projectForTask(task);
    return project ? project->organizationName : std::nullopt;
}
