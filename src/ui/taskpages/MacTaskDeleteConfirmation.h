#pragma once

#include "models/TaskItem.h"

#include <QtCore/QList>
#include <QtCore/QString>

// A task page's question before tasks are deleted: the tasks it asks about, whether it is on
// screen, and its title and message. Confirming hands the tasks over once and closes it.
class MacTaskDeleteConfirmation final {
public:
    bool isPresented() const { return m_presented; }
    const QList<TaskItem> &targets() const { return m_targets; }
    // Opens the question for these tasks; false, and nothing changes, for no tasks.
    bool present(const QList<TaskItem> &tasks);
    // Closes the question and returns the tasks it asked about.
    QList<TaskItem> confirm();
    void cancel();
    QString title() const;
    QString message() const;

private:
    QList<TaskItem> m_targets;
    bool m_presented = false;
};
