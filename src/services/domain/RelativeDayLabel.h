#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QString>

#include <optional>

// The short day label of a due date: "Today", "Tomorrow" or "Yesterday" when it applies, then the
// month and day (with the year when it is not the year of `now`), then the trimmed extra text
// (such as a repeat label) when there is one, all joined by " · ". Days are the calendar's.
QString relativeDayLabel(Timestamp date, Timestamp now, const std::optional<QString> &extra,
                         const CalendarContext &calendar);
