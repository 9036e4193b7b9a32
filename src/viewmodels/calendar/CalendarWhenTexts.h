#pragma once

#include "models/CalendarItem.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QString>

// How an event's times read: the event panel's when line, the composer's summary of its chosen
// times, and the labels of the composer's half-hour time menus.
namespace CalendarWhenTexts {

// "Monday, January 5, 2026 – January 7, 2026" (all day) or "Monday, January 5, 9 AM – 10 AM".
QString calendarItemWhenText(const CalendarItem &item, const CalendarContext &calendar);
// "Jan 5 to Jan 7, all day", "Jan 5, 9 AM to 11 AM", "Jan 5, 11 PM to Jan 6, 1 AM".
QString composerWhenSummary(bool isAllDay, Timestamp start, Timestamp end, const CalendarContext &calendar);
// Minutes since local midnight, seconds ignored.
int minutesOfDay(Timestamp time, const CalendarContext &calendar);
// "12:00 AM" … "11:30 PM", the same in every locale.
QString minutesOfDayLabel(int minutes);

} // namespace CalendarWhenTexts
