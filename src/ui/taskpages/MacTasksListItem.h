#pragma once

#include "design/MacProjectPathParent.h"
#include "models/TaskItem.h"
#include "models/ThisWeekTaskBucket.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One element of the Tasks page's list: a picker section heading, a This Week bucket heading, a
// project heading or a task. Its id is stable across rebuilds and unique in the list: a project or
// task carries the id of the section or bucket it is listed under.
struct MacTasksListItem {
    enum class Kind { section, week, project, task };

    // A task row's task: its place in its group's list, which the row shares instead of copying
    // the task (a page lists thousands of rows, and a task is some 400 bytes of fields). Reads like
    // an optional; two are equal when their tasks are.
    class SharedTask {
    public:
        SharedTask() = default;
        SharedTask(QList<TaskItem> groupTasks, qsizetype index) : m_tasks(std::move(groupTasks)), m_index(index) { }

        explicit operator bool() const { return m_index >= 0; }
        const TaskItem &operator*() const { return m_tasks.at(m_index); }
        const TaskItem *operator->() const { return &m_tasks.at(m_index); }

        friend bool operator==(const SharedTask &a, const SharedTask &b)
        {
            return bool(a) == bool(b) && (!a || *a == *b);
        }

    private:
        QList<TaskItem> m_tasks;
        qsizetype m_index = -1;
    };

    Kind kind = Kind::task;
    QString id;
    // First section or bucket of the list, or first project of its section or bucket.
    bool isFirst = false;
    // Headings: the label and the item count shown beside it.
    QString title;
    int count = 0;
    bool isExternal = false;
    std::optional<ThisWeekTaskBucket> bucket;
    // Projects and tasks: what their rows show of the project. Only these few fields are kept,
    // since a page lists thousands of rows and each would otherwise carry the whole project.
    QUuid projectId;
    QString projectName;
    std::optional<QString> projectIcon;
    std::optional<QString> projectColor;
    std::optional<MacProjectPathParent> parent;
    SharedTask task;

    friend bool operator==(const MacTasksListItem &, const MacTasksListItem &) = default;
};
