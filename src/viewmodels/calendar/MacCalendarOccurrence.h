#pragma once

#include "platform/foundation/Timestamp.h"
#include "viewmodels/calendar/CalendarEntry.h"

#include <QtCore/QString>

#include <optional>

// One appearance of an entry in the shown period. A repetition of a repeating event carries the
// day key of its day, so repetitions differ in id while a one-off entry has one id everywhere.
struct MacCalendarOccurrence {
    CalendarEntry entry;
    Timestamp day; // the start of the occurrence's local day
    Timestamp start;
    std::optional<Timestamp> end;
    std::optional<QString> repeatKey;

    QString id() const { return repeatKey ? entry.id() + u'-' + *repeatKey : entry.id(); }
};
