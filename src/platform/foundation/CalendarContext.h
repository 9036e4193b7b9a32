#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QTimeZone>

#include <memory>

// The calendar a user lives in: time zone, locale, first weekday and the clock. Day boundaries,
// week bounds and "now" all come from here, so tests fix the zone and the time.
class CalendarContext {
public:
    CalendarContext(QTimeZone zone, QLocale locale, Qt::DayOfWeek firstWeekday, std::shared_ptr<const Clock> clock);

    // The desktop's zone, locale and first weekday, and the system clock.
    static CalendarContext system();

    const QTimeZone &timeZone() const { return zone_; }
    const QLocale &locale() const { return locale_; }
    Qt::DayOfWeek firstWeekday() const { return firstWeekday_; }
    const Clock &clock() const { return *clock_; }
    std::shared_ptr<const Clock> sharedClock() const { return clock_; }
    Timestamp now() const { return clock_->now(); }

    CalendarContext withFirstWeekday(Qt::DayOfWeek firstWeekday) const;

    QDateTime localDateTime(Timestamp time) const;
    // The local calendar day that contains `time`.
    QDate day(Timestamp time) const;
    // Local midnight of `day` (or the first moment of the day when midnight does not exist).
    Timestamp startOfDay(QDate day) const;
    Timestamp startOfDay(Timestamp time) const;
    // Whole calendar days from the day of `from` to the day of `to`.
    qint64 daysBetween(Timestamp from, Timestamp to) const;
    // The same local time of day `days` calendar days later; nothing when that cannot be formed.
    std::optional<Timestamp> addDays(Timestamp time, int days) const;

private:
    QTimeZone zone_;
    QLocale locale_;
    Qt::DayOfWeek firstWeekday_;
    std::shared_ptr<const Clock> clock_;
};
