#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>

// The text forms of a calendar item's dates. A date-time ("2026-12-12T11:00:00Z", with an
// optional fraction and "Z" or a "+hh:mm" offset) is that instant; any other text is read by its
// first ten characters as year-month-day and means 12:00 of that local day. Text that is neither
// is no date: callers leave such an item off the calendar rather than show it at a made-up time.
namespace CalendarWireDate {

std::optional<Timestamp> parse(QStringView text, const CalendarContext &calendar);
// The written form: UTC, "Z", whole seconds (a fraction is dropped, not rounded).
QString format(Timestamp time);
// "yyyy-MM-dd" of a local day; keys sort like days for four-digit years.
QString dayKey(QDate day);
QString dayKey(Timestamp time, const CalendarContext &calendar);

} // namespace CalendarWireDate
