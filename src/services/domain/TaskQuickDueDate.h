#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/RawValueTraits.h"
#include "platform/foundation/Timestamp.h"

#include <array>
#include <string_view>
#include <utility>

// The picks of the quick due-date menus ("Today", "Tomorrow", "Next Week").
enum class TaskQuickDueDate { today, tomorrow, nextWeek };

template <>
struct RawValueTraits<TaskQuickDueDate> {
    static constexpr std::string_view typeName = "TaskQuickDueDate";
    static constexpr std::array<std::pair<TaskQuickDueDate, std::string_view>, 3> cases{{
        {TaskQuickDueDate::today, "today"},
        {TaskQuickDueDate::tomorrow, "tomorrow"},
        {TaskQuickDueDate::nextWeek, "nextWeek"},
    }};
};

// Noon of the picked day: today, tomorrow, or the next Monday (a full week ahead on a Monday).
// A noon that the time zone skips moves to the first existing moment after it.
Timestamp dueDate(TaskQuickDueDate pick, Timestamp now, const CalendarContext &calendar);
