/*
 * Maps each scope to and from its raw string id, the text the page passes through scopeName and
 * setScopeName.
 */
#include "viewmodels/calendar/MacCalendarScope.h"

namespace MacCalendarScopes {

QString rawValue(MacCalendarScope scope)
{
    switch (scope) {
    case MacCalendarScope::month:
        return QStringLiteral("month");
    case MacCalendarScope::week:
        return QStringLiteral("week");
    case MacCalendarScope::day:
        return QStringLiteral("day");
    }
    return {};
}

std::optional<MacCalendarScope> fromRawValue(const QString &text)
{
    // An exact, case-sensitive match against each case; no match gives nullopt.
    for (MacCalendarScope scope : allCases) {
        if (rawValue(scope) == text)
            return scope;
    }
    return std::nullopt;
}

} // namespace MacCalendarScopes
