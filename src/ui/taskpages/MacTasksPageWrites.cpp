/*
 * Launches the page's task writes as background coroutines whose failures go to the UI log. Each
 * write picks the model's single-task or bulk call by count. After completions and deletions, it
 * leaves select mode when nothing stays selected.
 */
#include "ui/taskpages/MacTasksPageWrites.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <QtCore/QPointer>

void MacTasksPageWrites::launch(QCoro::Task<> operation)
{
    zelvor::async::runInBackground(std::move(operation), zelvor::logging::AppLog::ui());
}

void MacTasksPageWrites::toggleCompletion(TasksViewModel &model, QList<TaskItem> tasks)
{
    launch(runCompletionToggle(model, std::move(tasks)));
}

void MacTasksPageWrites::complete(TasksViewModel &model, QList<TaskItem> tasks)
{
    // Drops tasks that are not open, so a completed one is never toggled back; with none left,
    // nothing is launched.
    tasks.removeIf([](const TaskItem &task) { return !task.isOpen(); });
    if (!tasks.isEmpty())
        launch(runCompletion(model, std::move(tasks)));
}

void MacTasksPageWrites::togglePriority(TasksViewModel &model, QList<TaskItem> tasks)
{
    // One task uses the model's toggle; any other count goes to markTasksPriority as one call.
    if (tasks.size() == 1)
        launch(model.togglePriority(tasks.first()));
    else
        launch(model.markTasksPriority(std::move(tasks)));
}

void MacTasksPageWrites::remove(TasksViewModel &model, QList<TaskItem> tasks)
{
    launch(runDelete(model, std::move(tasks)));
}

QCoro::Task<> MacTasksPageWrites::runCompletionToggle(TasksViewModel &model, QList<TaskItem> tasks)
{
    // The model may be destroyed while the write is awaited, so the follow-up runs only while the
    // guarded pointer still holds it.
    QPointer<TasksViewModel> alive(&model);
    // A single task uses the model's toggle; any other count goes to its bulk completion call.
    if (tasks.size() == 1)
        co_await model.toggleCompleted(tasks.first());
    else
        co_await model.completeTasks(tasks);
    if (alive)
        endSelectionIfNothingPicked(*alive);
}

QCoro::Task<> MacTasksPageWrites::runCompletion(TasksViewModel &model, QList<TaskItem> tasks)
{
    QPointer<TasksViewModel> alive(&model);
    co_await model.completeTasks(std::move(tasks));
    if (alive)
        endSelectionIfNothingPicked(*alive);
}

QCoro::Task<> MacTasksPageWrites::runDelete(TasksViewModel &model, QList<TaskItem> tasks)
{
    QPointer<TasksViewModel> alive(&model);
    if (tasks.size() == 1)
        co_await model.deleteTask(tasks.first());
    else
        co_await model.deleteTasks(tasks);
    if (alive)
        endSelectionIfNothingPicked(*alive);
}

void MacTasksPageWrites::endSelectionIfNothingPicked(TasksViewModel &model)
{
    // Select mode ends only when it is on and no ids remain selected.
    if (model.isSelectMode() && model.selectedIdSet().isEmpty())
        model.exitSelectMode();
}
