#pragma once

#include "models/SidebarSection.h"
#include "models/SmartFilter.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "ui/taskpages/MacTasksListItem.h"
#include "ui/taskpages/MacThisWeekSection.h"
#include "viewmodels/tasks/TasksProjectGroup.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <optional>

// How the Tasks page lists its groups: under the project pickers' sections, or for This Week
// under day buckets and then projects. Pure: the page rebuilds the list from its model whenever
// the model, the sidebar sections or the day change.
class MacTasksList {
public:
    struct Input {
        QList<TasksProjectGroup> groups;
        std::optional<SmartFilter> filter;
        std::optional<QString> organizationName;
        std::optional<QList<SidebarSection>> sidebarSections;
        Timestamp now;
        CalendarContext calendar = CalendarContext::system();
    };

    static QList<MacTasksListItem> items(const Input &input);
    static QList<MacThisWeekSection> thisWeekSections(const QList<TasksProjectGroup> &groups, Timestamp now,
                                                      const CalendarContext &calendar);
    // Whether `a` comes before `b` within `bucket`; `index` is each task's place in the page.
    static bool thisWeekOrder(const TaskItem &a, const TaskItem &b, ThisWeekTaskBucket bucket,
                              const QHash<QUuid, qsizetype> &index);
    // The id of a bucket's heading, "b:" and the bucket's case name.
    static QString weekScope(ThisWeekTaskBucket bucket);
};
