/*
 * Turns the project page's task writes into coroutines on the view model and passes them to
 * runInBackground with the UI log. Each run helper awaits the model, then checks through a
 * QPointer that the model still exists before it may leave select mode. Empty lists launch
 * nothing.
 */
#include "ui/projectpage/MacProjectPageWrites.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "viewmodels/projects/ProjectDetailViewModel.h"

#include <QtCore/QPointer>

void MacProjectPageWrites::launch(QCoro::Task<> operation)
{
    zelvor::async::runInBackground(std::move(operation), zelvor::logging::AppLog::ui());
}

void MacProjectPageWrites::toggleCompletion(ProjectDetailViewModel &model, QList<TaskItem> tasks)
{
    if (!tasks.isEmpty())
        launch(runCompletionToggle(model, std::move(tasks)));
}

void MacProjectPageWrites::complete(ProjectDetailViewModel &model, QList<TaskItem> tasks)
{
    // Tasks already completed are dropped first, so picking only completed tasks launches nothing.
    tasks.removeIf([](const TaskItem &task) { return !task.isOpen(); });
    if (!tasks.isEmpty())
        launch(runCompletion(model, std::move(tasks)));
}

void MacProjectPageWrites::togglePriority(ProjectDetailViewModel &model, QList<TaskItem> tasks)
{
    // One task flips its own priority; several go to markTasksPriority in a single call.
    if (tasks.size() == 1)
        launch(model.togglePriority(tasks.first()));
    else if (!tasks.isEmpty())
        launch(model.markTasksPriority(std::move(tasks)));
}

void MacProjectPageWrites::remove(ProjectDetailViewModel &model, QList<TaskItem> tasks)
{
    if (!tasks.isEmpty())
        launch(runDelete(model, std::move(tasks)));
}

QCoro::Task<> MacProjectPageWrites::runCompletionToggle(ProjectDetailViewModel &model, QList<TaskItem> tasks)
{
    // The model may be destroyed while the write is suspended; the QPointer then skips the
    // select-mode check.
    QPointer<ProjectDetailViewModel> alive(&model);
    if (tasks.size() == 1)
        co_await model.toggleCompleted(tasks.first());
    else
        co_await model.completeTasks(std::move(tasks));
    if (alive)
        endSelectionIfEmpty(*alive);
}

QCoro::Task<> MacProjectPageWrites::runCompletion(ProjectDetailViewModel &model, QList<TaskItem> tasks)
{
    QPointer<ProjectDetailViewModel> alive(&model);
    co_await model.completeTasks(std::move(tasks));
    if (alive)
        endSelectionIfEmpty(*alive);
}

QCoro::Task<> MacProjectPageWrites::runDelete(ProjectDetailViewModel &model, QList<TaskItem> tasks)
{
    QPointer<ProjectDetailViewModel> alive(&model);
    if (tasks.size() == 1)
        co_await model.deleteTask(tasks.first());
    else
        co_await model.deleteTasks(std::move(tasks));
    if (alive)
        endSelectionIfEmpty(*alive);
}

void MacProjectPageWrites::endSelectionIfEmpty(ProjectDetailViewModel &model)
{
    // Select mode stays on while any id is still picked.
    if (model.isSelectMode() && model.selectedIds().isEmpty())
        model.exitSelectMode();
}
