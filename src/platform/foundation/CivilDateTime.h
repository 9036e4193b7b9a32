#pragma once

#include "platform/foundation/Timestamp.h"

#include <QtCore/QtGlobal>

// A proleptic Gregorian date and time of day in UTC, split into its fields. Used to read and
// write timestamp texts without going through QDateTime, which would drop the microseconds.
struct CivilDateTime {
    int year = 1970;
    int month = 1;  // 1...12
    int day = 1;    // 1...31
    int hour = 0;   // 0...23
    int minute = 0; // 0...59
    int second = 0; // 0...59
    int micros = 0; // 0...999999

    static CivilDateTime fromTimestamp(Timestamp timestamp);
    // The fields must be valid (see isValid); offsetSeconds is the zone offset the fields are
    // written in, east of UTC positive.
    Timestamp toTimestamp(int offsetSeconds = 0) const;
    bool isValid() const;

    static int daysInMonth(int year, int month);
    // Days since 1970-01-01 of a valid date, and back.
    static qint64 daysFromCivil(int year, int month, int day);
    static void civilFromDays(qint64 days, int &year, int &month, int &day);
};
