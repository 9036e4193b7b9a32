#pragma once

#include "models/TaskItem.h"
#include "models/TaskRecurrenceFrequency.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <initializer_list>

// Small values for the project page tests: tasks with numbered ids and only what a case needs.
namespace projectpage_fixtures {

inline QUuid id(int n)
{
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

inline TaskItem openTask(int n)
{
    TaskItem task;
    task.id = id(n);
    task.title = QStringLiteral("Task %1").arg(n);
    task.projectId = id(900);
    return task;
}

inline TaskItem recurringTask(int n)
{
    TaskItem task = openTask(n);
    task.recurrenceFrequency = TaskRecurrenceFrequency::weekly;
    return task;
}

inline TaskItem completedTask(int n)
{
    TaskItem task = openTask(n);
    task.isCompleted = true;
    return task;
}

inline QList<TaskItem> tasks(std::initializer_list<TaskItem> list)
{
    return QList<TaskItem>(list);
}

} // namespace projectpage_fixtures
