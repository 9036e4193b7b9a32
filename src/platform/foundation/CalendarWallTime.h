#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QDate>
#include <QtCore/QTime>

#include <optional>

// Wall-clock times of a calendar's zone, as a person reads them.
namespace CalendarWallTime {

// The instant a wall clock of the calendar's zone reads `time` on `day`. A reading skipped by a
// clock change becomes the first instant after the gap; a reading that happens twice is the
// earlier instant (Qt alone gives an invalid value and the later one). Nothing for an invalid
// day or time.
std::optional<Timestamp> wallTime(const CalendarContext &calendar, QDate day, QTime time);
// The start of the day after the one that holds `time`: 23 or 25 hours on a clock-change day.
Timestamp startOfNextDay(const CalendarContext &calendar, Timestamp time);

} // namespace CalendarWallTime
