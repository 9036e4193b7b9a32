#include "platform/foundation/CalendarContext.h"

#include "platform/foundation/SystemClock.h"

#include <QtCore/QSet>

CalendarContext::CalendarContext(QTimeZone zone, QLocale locale, Qt::DayOfWeek firstWeekday,
                                 std::shared_ptr<const Clock> clock)
    : zone_(std::move(zone))
    , locale_(std::move(locale))
    , firstWeekday_(firstWeekday)
    , clock_(clock ? std::move(clock) : SystemClock::shared())
{
}

CalendarContext CalendarContext::system()
{
    const QLocale locale = QLocale::system();
    return CalendarContext(QTimeZone::systemTimeZone(), locale, locale.firstDayOfWeek(), SystemClock::shared());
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

Timestamp CalendarContext::startOfNextDay(Timestamp time) const
{
    return startOfDay(day(time).addDays(1));
}

namespace {

// How far around a wall reading the zone's offsets are gathered: wider than any clock change.
constexpr qint64 searchSeconds = 2 * 24 * 3600;

// The wall reading `day` `time` as if it were UTC, so it can be compared with other readings.
QDateTime wallReading(QDate day, QTime time)
{
    return QDateTime(day, time, Qt::UTC);
}

} // namespace

std::optional<Timestamp> CalendarContext::wallTime(QDate day, QTime time) const
{
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime wall = wallReading(day, time);
    const QDateTime from = wall.addSecs(-searchSeconds);
    const QDateTime to = wall.addSecs(searchSeconds);

    // Every offset the zone uses near the reading; an instant exists for each offset that the
    // zone really has at (reading - offset). QDateTime would pick the later of two readings in
    // an overlap and give an invalid value in a gap, hence the search.
    QList<int> offsets{zone_.offsetFromUtc(from), zone_.offsetFromUtc(to)};
    const auto transitions = zone_.hasTransitions() ? zone_.transitions(from, to) : QTimeZone::OffsetDataList{};
    for (const QTimeZone::OffsetData &transition : transitions)
        offsets.append(transition.offsetFromUtc);

    std::optional<QDateTime> earliest;
    for (int offset : offsets) {
        const QDateTime utc = wall.addSecs(-offset);
        if (zone_.offsetFromUtc(utc) == offset && (!earliest || utc < *earliest))
            earliest = utc;
    }
    if (earliest)
        return Timestamp::fromQDateTime(*earliest);

    // A gap: the reading lies between the wall times just before and just after a transition.
    for (const QTimeZone::OffsetData &transition : transitions) {
        const int offsetBefore = zone_.offsetFromUtc(transition.atUtc.addSecs(-1));
        const QDateTime wallBefore = transition.atUtc.addSecs(offsetBefore);
        const QDateTime wallAfter = transition.atUtc.addSecs(transition.offsetFromUtc);
        if (wallBefore <= wall && wall < wallAfter)
            return Timestamp::fromQDateTime(transition.atUtc);
    }
    return std::nullopt;
}
