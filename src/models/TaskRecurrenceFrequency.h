/*
 * Maps each recurrence frequency to the raw text stored in the task's column, looked up through
 * RawValueTraits.
 */
#pragma once

#include "platform/foundation/RawValueTraits.h"

#include <array>
#include <string_view>
#include <utility>

// How often a repeating task repeats; the type of a task's "recurrence_frequency" column.
enum class TaskRecurrenceFrequency { daily, weekly, biweekly, monthly, yearly };

template <>
struct RawValueTraits<TaskRecurrenceFrequency> {
    static constexpr std::string_view typeName = "TaskRecurrenceFrequency";
    // The array size of 5 matches the five enumerators and must grow with the enum when a
    // frequency is added.
    static constexpr std::array<std::pair<TaskRecurrenceFrequency, std::string_view>, 5> cases{{
        {TaskRecurrenceFrequency::daily, "daily"},
        {TaskRecurrenceFrequency::weekly, "weekly"},
        {TaskRecurrenceFrequency::biweekly, "biweekly"},
        {TaskRecurrenceFrequency::monthly, "monthly"},
        {TaskRecurrenceFrequency::yearly, "yearly"},
    }};
};
