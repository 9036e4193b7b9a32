#pragma once

#include "models/TaskItem.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>

class MacTasksPage;

// The Tasks page's writes of its tasks through its model, launched and run to their end (failures
// reach the page's toast through the model): completion and priority toggles of one task or many,
// and deletions. Selection mode ends once a completion or deletion leaves nothing picked.
class MacTasksPageWrites {
public:
    explicit MacTasksPageWrites(MacTasksPage &page) : m_page(page) { }

    void toggleCompletion(QList<TaskItem> tasks);
    void togglePriority(QList<TaskItem> tasks);
    void remove(QList<TaskItem> tasks);
    // Runs a page operation to its end; its failure is logged.
    static void launch(QCoro::Task<> operation);

private:
    QCoro::Task<> runCompletionToggle(QList<TaskItem> tasks);
    QCoro::Task<> runDelete(QList<TaskItem> tasks);

    MacTasksPage &m_page;
};
