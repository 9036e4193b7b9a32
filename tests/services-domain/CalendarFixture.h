/*
 * Builds a calendar for tests. The constructor keeps the zone and makes a shared manual clock that
 * starts at a default Timestamp. It hands both to a CalendarContext with an en_US locale, so a
 * test can move time by setting the clock and can convert between local wall times and instants.
 */
#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/ManualClock.h"

#include <QtCore/QByteArray>

#include <memory>

// A calendar in a fixed zone and locale whose clock reads `now`; helpers build local instants.
struct CalendarFixture {
    explicit CalendarFixture(const QByteArray &zoneId = QByteArrayLiteral("Europe/Berlin"),
                             Qt::DayOfWeek firstWeekday = Qt::Monday)
        : zone(zoneId), clock(std::make_shared<ManualClock>(Timestamp())),
          calendar(zone, QLocale(QStringLiteral("en_US")), firstWeekday, clock)
    {
    }

    Timestamp at(int year, int month, int day, int hour = 0, int minute = 0) const
    {
        return *Timestamp::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute), zone));
    }

    QDateTime local(Timestamp time) const { return calendar.localDateTime(time); }

    // Declared before calendar because members are initialised in declaration order, and the
    // calendar's constructor reads zone and clock.
    QTimeZone zone;
    std::shared_ptr<ManualClock> clock;
    CalendarContext calendar;
};
