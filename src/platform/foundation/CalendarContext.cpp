#include "platform/foundation/CalendarContext.h"

#include "platform/foundation/SystemClock.h"

CalendarContext::CalendarContext(QTimeZone zone, QLocale locale, Qt::DayOfWeek firstWeekday,
                                 std::shared_ptr<const Clock> clock)
    : zone_(std::move(zone)), locale_(std::move(locale)), firstWeekday_(firstWeekday),
      clock_(clock ? std::move(clock) : std::make_shared<SystemClock>())
{
}

CalendarContext CalendarContext::system()
{
    const QLocale locale = QLocale::system();
    return CalendarContext(QTimeZone::systemTimeZone(), locale, locale.firstDayOfWeek(),
                           std::make_shared<SystemClock>());
}

CalendarContext CalendarContext::withFirstWeekday(Qt::DayOfWeek firstWeekday) const
{
    CalendarContext copy = *this;
    copy.firstWeekday_ = firstWeekday;
    return copy;
}

QDateTime CalendarContext::localDateTime(Timestamp time) const
{
    return time.toQDateTime(zone_);
}

QDate CalendarContext::day(Timestamp time) const
{
    return localDateTime(time).date();
}

Timestamp CalendarContext::startOfDay(QDate day) const
{
    return Timestamp::fromMillis(day.startOfDay(zone_).toMSecsSinceEpoch());
}

Timestamp CalendarContext::startOfDay(Timestamp time) const
{
    return startOfDay(day(time));
}

qint64 CalendarContext::daysBetween(Timestamp from, Timestamp to) const
{
    return day(from).daysTo(day(to));
}

std::optional<Timestamp> CalendarContext::addDays(Timestamp time, int days) const
{
    return Timestamp::fromQDateTime(localDateTime(time).addDays(days));
}
