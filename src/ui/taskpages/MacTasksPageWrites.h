#pragma once

#include "models/TaskItem.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>

class TasksViewModel;

// The Tasks page's writes of its tasks through its model, launched and run to their end (failures
// reach the page through the model): completion and priority toggles of one task or many, and
// deletions. Selection mode ends once a completion or deletion leaves nothing picked.
class MacTasksPageWrites {
public:
    static void toggleCompletion(TasksViewModel &model, QList<TaskItem> tasks);
    // The bulk bar's "Complete": completes the open tasks among them and never reopens one, also
    // when a single completed task is picked.
    static void complete(TasksViewModel &model, QList<TaskItem> tasks);
    static void togglePriority(TasksViewModel &model, QList<TaskItem> tasks);
    static void remove(TasksViewModel &model, QList<TaskItem> tasks);
    // Runs a page operation to its end; its failure is logged.
    static void launch(QCoro::Task<> operation);

private:
    static QCoro::Task<> runCompletionToggle(TasksViewModel &model, QList<TaskItem> tasks);
    static QCoro::Task<> runCompletion(TasksViewModel &model, QList<TaskItem> tasks);
    static QCoro::Task<> runDelete(TasksViewModel &model, QList<TaskItem> tasks);
    static void endSelectionIfNothingPicked(TasksViewModel &model);
};
