#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/RawValueTraits.h"
#include "platform/foundation/Timestamp.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// The sections of the This Week page, and the rule that files a task into one. The "This Week"
// smart filter and the workspace store use the same rule, so it lives with the rows.
//
// Weeks run from Monday 00:00 to the end of Sunday in the calendar's zone, whatever first
// weekday the user's calendar has. Only whole days count: every comparison is between days.
class ThisWeekTaskBucket {
public:
    enum Case { today, tomorrow, thisWeek, nextWeek, completedThisWeek };

    constexpr ThisWeekTaskBucket(Case value) : value_(value) { }
    constexpr operator Case() const { return value_; }

    // Monday 00:00 of the week that contains `time`, and of the week after.
    static Timestamp weekStart(Timestamp time, const CalendarContext &calendar);
    static Timestamp nextWeekStart(Timestamp time, const CalendarContext &calendar);

    // A completed task: `completedThisWeek` when it was completed this week, else none.
    // An open task (an absent flag is open): due today or earlier `today`, tomorrow `tomorrow`,
    // later this week `thisWeek`, next week `nextWeek`, else none; no due date, none.
    static std::optional<ThisWeekTaskBucket> bucket(std::optional<Timestamp> dueDate, std::optional<bool> isCompleted,
                                                    std::optional<Timestamp> completedAt, Timestamp now,
                                                    const CalendarContext &calendar);

private:
    Case value_;
};

template <>
struct RawValueTraits<ThisWeekTaskBucket> {
    static constexpr std::string_view typeName = "ThisWeekTaskBucket";
    static constexpr std::array<std::pair<ThisWeekTaskBucket, std::string_view>, 5> cases{{
        {ThisWeekTaskBucket::today, "today"},
        {ThisWeekTaskBucket::tomorrow, "tomorrow"},
        {ThisWeekTaskBucket::thisWeek, "thisWeek"},
        {ThisWeekTaskBucket::nextWeek, "nextWeek"},
        {ThisWeekTaskBucket::completedThisWeek, "completedThisWeek"},
    }};
};
