#pragma once

#include "models/Project.h"
#include "models/SmartFilter.h"
#include "models/TaskItem.h"
#include "platform/foundation/CalendarContext.h"
#include "viewmodels/tasks/TasksProjectGroup.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <optional>

// Which tasks a task page lists and in what order within a project: the page's smart filter (none
// on the all-tasks page) told against the signed-in user and the calendar's now. This Week lists
// its open tasks before its recently completed ones.
class TasksPageFilter {
public:
    TasksPageFilter(std::optional<SmartFilter> filter, CalendarContext calendar)
        : m_filter(filter), m_calendar(std::move(calendar))
    {
    }

    const std::optional<SmartFilter> &smartFilter() const { return m_filter; }
    bool isThisWeek() const { return m_filter == SmartFilter::thisWeek; }
    // Every task matches without a filter, or while nobody is signed in.
    bool matches(const TaskItem &task, const std::optional<QUuid> &userId) const;
    QList<TaskItem> ordered(QList<TaskItem> tasks) const;
    // The matching tasks under the team projects `shown`, each project's in the page's order.
    QList<TasksProjectGroup> group(const QList<Project> &shown, const QList<TaskItem> &tasks,
                                   const QUuid &userId) const;

private:
    std::optional<SmartFilter> m_filter;
    CalendarContext m_calendar;
};
