#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

// One task of a bulk assignee edit: the row before the edit, its assignees before and after,
// and the project the write names.
struct TaskAssigneeChange {
    TaskItem task;
    QList<QUuid> previousIds;
    QList<QUuid> nextIds;
    Project project;

    friend bool operator==(const TaskAssigneeChange &, const TaskAssigneeChange &) = default;
};

// The list with the ids it lacks appended in the given order, each once.
QList<QUuid> appendMissingIds(const QList<QUuid> &ids, const QList<QUuid> &added);
// The list without the given ids, in its order.
QList<QUuid> removeIds(const QList<QUuid> &ids, const QSet<QUuid> &removed);
