#pragma once

#include "models/TaskItem.h"
#include "services/tasks/TaskCompletionResult.h"
#include "viewmodels/tasks/TaskRowHost.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <QCoro/QCoroTask>

#include <functional>

// A page whose rows can be picked, as the shared bulk edits see it: on top of a task row's host,
// the page's side of an edit across the picked tasks (what leaves the page, what it shows while
// the backend writes, how it reloads and leaves select mode). The task pages and the project
// page implement it.
class TaskBulkEditHost : public TaskRowHost {
public:
    // A summary of a bulk edit the backend took only in part; becomes the page's error state.
    virtual void reportPartialFailure(const QString &message) = 0;
    // Leaves select mode and forgets the picks once a bulk edit has started.
    virtual void endSelectMode() = 0;
    // Reloads the page from the backend after a write it may have taken only in part.
    virtual QCoro::Task<> reloadAfterWrite() = 0;
    // Takes the tasks off the page and out of the store; answers the step that puts both back
    // as they were.
    virtual std::function<void()> removeTaskRows(const QList<TaskItem> &tasks) = 0;
    // Shows the tasks as completing before the backend answers (a page may wait for it).
    virtual void showTasksCompleting(const QList<TaskItem> &tasks) = 0;
    // Shows the tasks the backend completed; answers whether the page must reload to show them
    // (a repeating task made its next one).
    virtual bool showTasksCompleted(const QList<TaskCompletionResult> &results) = 0;
};
