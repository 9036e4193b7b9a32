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
// task carries the id of the section or bucket it is listed under. Headings have a null `taskId`.
struct MacTasksListItem {
    enum class Kind { section, week, project, task };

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
    // Tasks: the listed task's id. The task itself is read from the page's rows when the row is
    // drawn, so the list keeps no second copy of them.
    QUuid taskId;

    friend bool operator==(const MacTasksListItem &, const MacTasksListItem &) = default;
};
