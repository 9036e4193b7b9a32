#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QDate>

#include <optional>

// Day arithmetic of the panel's date pickers. Every due date a user picks is stored at local noon
// of the chosen day, so it stays on that day when it is read in a nearby time zone and never sits
// in a daylight-saving gap or repeat.
class MacPanelDays {
public:
    // The same local day as `date` at 12:00:00 (the next existing time when noon is skipped);
    // `date` itself when the day cannot be formed.
    static Timestamp dueDateAtNoon(Timestamp date, const CalendarContext &calendar);
    // Noon of a calendar day; nothing for a day that cannot be formed.
    static std::optional<Timestamp> noonOf(QDate day, const CalendarContext &calendar);
    // The first day of the month holding `day`.
    static QDate monthStart(QDate day);
};
