#pragma once

#include "platform/foundation/Timestamp.h"

#include <QtCore/QDate>

// One period of a tracker: its first day and the first day of the next period, with the
// instants they start at. The period ends where the next one starts, so `end` itself already
// belongs to the next period.
struct TrackerPeriod {
    QDate firstDay;
    QDate nextFirstDay;
    Timestamp start;
    Timestamp end;

    QDate lastDay() const { return nextFirstDay.addDays(-1); }
    qint64 dayCount() const { return firstDay.daysTo(nextFirstDay); }

    friend bool operator==(const TrackerPeriod &, const TrackerPeriod &) = default;
};
