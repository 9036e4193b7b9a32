#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The kind of period the calendar shows. The raw value is the scope's id; the page names it.
enum class MacCalendarScope { month, week, day };

namespace MacCalendarScopes {

inline const QList<MacCalendarScope> allCases{MacCalendarScope::month, MacCalendarScope::week, MacCalendarScope::day};
QString rawValue(MacCalendarScope scope);
// Exactly "month", "week" or "day"; any other text (case or spaces included) is no scope.
std::optional<MacCalendarScope> fromRawValue(const QString &text);

} // namespace MacCalendarScopes
