#pragma once

#include "models/TaskItem.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>

class ProjectDetailViewModel;

// The project page's writes of its tasks through its view model, launched and run to their end
// (failures reach the page through the model). Select mode ends once a completion or deletion
// leaves nothing picked.
class MacProjectPageWrites {
public:
    // A row's checkbox, a menu or the Task menu: one task completes or reopens; several complete.
    static void toggleCompletion(ProjectDetailViewModel &model, QList<TaskItem> tasks);
    // The bulk bar's "Complete": completes the open tasks among them and never reopens one, also
    // when a single completed task is picked.
    static void complete(ProjectDetailViewModel &model, QList<TaskItem> tasks);
    static void togglePriority(ProjectDetailViewModel &model, QList<TaskItem> tasks);
    static void remove(ProjectDetailViewModel &model, QList<TaskItem> tasks);
    static void launch(QCoro::Task<> operation);

private:
    static QCoro::Task<> runCompletionToggle(ProjectDetailViewModel &model, QList<TaskItem> tasks);
    static QCoro::Task<> runCompletion(ProjectDetailViewModel &model, QList<TaskItem> tasks);
    static QCoro::Task<> runDelete(ProjectDetailViewModel &model, QList<TaskItem> tasks);
    static void endSelectionIfEmpty(ProjectDetailViewModel &model);
};
