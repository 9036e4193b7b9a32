#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/RawValueTraits.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

struct TaskItem;

// The twelve fixed lists beside the projects: task lists over the whole workspace and pages
// that show other things. The raw text is the filter's id and its key in the organisation's
// visibility map.
class SmartFilter {
public:
    enum Case {
        statusUpdates,
        important,
        assigned,
        unassigned,
        overdue,
        thisWeek,
        stale,
        calendar,
        trackers,
        activity,
        notifications,
        pipeline,
    };

    constexpr SmartFilter(Case value) : value_(value) { }
    constexpr operator Case() const { return value_; }

    // Matches the raw text exactly.
    static std::optional<SmartFilter> fromId(QStringView id);
    static std::array<SmartFilter, 12> all();

    QString id() const;
    QString title() const;
    // System symbol names; the design layer maps them to icons.
    QString symbolName() const;
    QString emptyStateSymbolName() const;

    // Whether `task` belongs to this list for the user at `now`. Only `thisWeek` looks at
    // completion; the callers choose which tasks to offer.
    bool matches(const TaskItem &task, const QUuid &userId, Timestamp now, const CalendarContext &calendar) const;

private:
    Case value_;
};

template <>
struct RawValueTraits<SmartFilter> {
    static constexpr std::string_view typeName = "SmartFilter";
    static constexpr std::array<std::pair<SmartFilter, std::string_view>, 12> cases{{
        {SmartFilter::statusUpdates, "status-updates"},
        {SmartFilter::important, "important"},
        {SmartFilter::assigned, "assigned"},
        {SmartFilter::unassigned, "unassigned"},
        {SmartFilter::overdue, "overdue"},
        {SmartFilter::thisWeek, "this-week"},
        {SmartFilter::stale, "stale"},
        {SmartFilter::calendar, "calendar"},
        {SmartFilter::trackers, "trackers"},
        {SmartFilter::activity, "activity"},
        {SmartFilter::notifications, "notifications"},
        {SmartFilter::pipeline, "pipeline"},
    }};
};

size_t qHash(SmartFilter filter, size_t seed = 0);
