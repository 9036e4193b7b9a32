#include "platform/foundation/CalendarWallTime.h"

#include <QtCore/QList>

namespace {

// How far around a wall reading the zone's offsets are gathered: wider than any clock change.
constexpr qint64 searchSeconds = 2 * 24 * 3600;

// The wall reading `day` `time` as if it were UTC, so it can be compared with other readings.
QDateTime wallReading(QDate day, QTime time)
{
    return QDateTime(day, time, Qt::UTC);
}

} // namespace

namespace CalendarWallTime {

Timestamp startOfNextDay(const CalendarContext &calendar, Timestamp time)
{
    return calendar.startOfDay(calendar.day(time).addDays(1));
}

std::optional<Timestamp> wallTime(const CalendarContext &calendar, QDate day, QTime time)
{
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    const QTimeZone &zone = calendar.timeZone();
    const QDateTime wall = wallReading(day, time);
    const QDateTime from = wall.addSecs(-searchSeconds);
    const QDateTime to = wall.addSecs(searchSeconds);

    // Every offset the zone uses near the reading; an instant exists for each offset that the
    // zone really has at (reading - offset). QDateTime would pick the later of two readings in
    // an overlap and give an invalid value in a gap, hence the search.
    QList<int> offsets{zone.offsetFromUtc(from), zone.offsetFromUtc(to)};
    const auto transitions = zone.hasTransitions() ? zone.transitions(from, to) : QTimeZone::OffsetDataList{};
    for (const QTimeZone::OffsetData &transition : transitions)
        offsets.append(transition.offsetFromUtc);

    std::optional<QDateTime> earliest;
    for (int offset : offsets) {
        const QDateTime utc = wall.addSecs(-offset);
        if (zone.offsetFromUtc(utc) == offset && (!earliest || utc < *earliest))
            earliest = utc;
    }
    if (earliest)
        return Timestamp::fromQDateTime(*earliest);

    // A gap: the reading lies between the wall times just before and just after a transition.
    for (const QTimeZone::OffsetData &transition : transitions) {
        const int offsetBefore = zone.offsetFromUtc(transition.atUtc.addSecs(-1));
        const QDateTime wallBefore = transition.atUtc.addSecs(offsetBefore);
        const QDateTime wallAfter = transition.atUtc.addSecs(transition.offsetFromUtc);
        if (wallBefore <= wall && wall < wallAfter)
            return Timestamp::fromQDateTime(transition.atUtc);
    }
    return std::nullopt;
}

} // namespace CalendarWallTime
