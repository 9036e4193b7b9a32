#include "platform/foundation/CalendarContext.h"

#include "platform/foundation/SystemClock.h"

#include <QtCore/QHash>

#include <mutex>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// Day boundaries already worked out, per zone: the date rules ask for the same few days again
// and again, and each answer from the zone's transitions costs far more than a look-up. Bounded:
// a long session asks for few distinct days, but nothing keeps growing.
struct CalendarDayMemo {
    static constexpr qsizetype limit = 4096;

    std::mutex mutex;
    // Zone id and Julian day number to the first moment of that local day.
    QHash<std::pair<QByteArray, qint64>, Timestamp> startOfDay;
    // The last moment asked for by day(), in which zone, and its local day.
    std::optional<std::tuple<QByteArray, Timestamp, QDate>> lastDay;
};

CalendarDayMemo &calendarDayMemo()
{
    static CalendarDayMemo memo;
    return memo;
}

} // namespace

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
    CalendarDayMemo &memo = calendarDayMemo();
    const QByteArray zone = zone_.id();
    {
        const std::lock_guard lock(memo.mutex);
        if (memo.lastDay && std::get<1>(*memo.lastDay) == time && std::get<0>(*memo.lastDay) == zone)
            return std::get<2>(*memo.lastDay);
    }
    const QDate local = localDateTime(time).date();
    const std::lock_guard lock(memo.mutex);
    memo.lastDay = std::tuple(zone, time, local);
    return local;
}

Timestamp CalendarContext::startOfDay(QDate day) const
{
    CalendarDayMemo &memo = calendarDayMemo();
    const std::pair<QByteArray, qint64> key(zone_.id(), day.toJulianDay());
    {
        const std::lock_guard lock(memo.mutex);
        if (const auto found = memo.startOfDay.constFind(key); found != memo.startOfDay.cend())
            return *found;
    }
    const Timestamp start = Timestamp::fromMillis(day.startOfDay(zone_).toMSecsSinceEpoch());
    const std::lock_guard lock(memo.mutex);
    if (memo.startOfDay.size() >= CalendarDayMemo::limit)
        memo.startOfDay.clear();
    memo.startOfDay.insert(key, start);
    return start;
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
