#include "services/domain/TaskQuickDueDate.h"

namespace {

// Days from `day` to the next Monday: 1 on a Sunday, 6 on a Tuesday, 7 on a Monday.
int daysToNextMonday(QDate day)
{
    const int gregorianWeekday = day.dayOfWeek() % 7 + 1; // 1 Sunday ... 7 Saturday
    const int days = (9 - gregorianWeekday) % 7;
    return days == 0 ? 7 : days;
}

// When 12:00 of `day` falls into a gap of the time zone, the moment the gap ends.
std::optional<Timestamp> endOfGapHoldingNoon(QDate day, const QTimeZone &zone)
{
    const QDateTime from = day.startOfDay(zone);
    const QDateTime to = day.addDays(1).startOfDay(zone);
    const QDateTime wallNoon(day, QTime(12, 0), Qt::UTC); // the wall-clock reading, as a UTC value
    for (const QTimeZone::OffsetData &transition : zone.transitions(from, to)) {
        const int offsetBefore = zone.offsetFromUtc(transition.atUtc.addSecs(-1));
        const QDateTime wallBefore = transition.atUtc.addSecs(offsetBefore);
        const QDateTime wallAfter = transition.atUtc.addSecs(transition.offsetFromUtc);
        if (wallBefore <= wallNoon && wallNoon < wallAfter)
            return Timestamp::fromQDateTime(transition.atUtc);
    }
    return std::nullopt;
}

std::optional<Timestamp> noonOfDay(QDate day, const QTimeZone &zone)
{
    if (const std::optional<Timestamp> gapEnd = endOfGapHoldingNoon(day, zone))
        return gapEnd;
    // In a repeated hour QDateTime takes the first occurrence.
    return Timestamp::fromQDateTime(QDateTime(day, QTime(12, 0), zone));
}

Timestamp chosenDay(TaskQuickDueDate pick, Timestamp now, const CalendarContext &calendar)
{
    switch (pick) {
    case TaskQuickDueDate::today:
        return now;
    case TaskQuickDueDate::tomorrow:
        return calendar.addDays(now, 1).value_or(now);
    case TaskQuickDueDate::nextWeek:
        return calendar.addDays(now, daysToNextMonday(calendar.day(now))).value_or(now);
    }
    return now;
}

} // namespace

Timestamp dueDate(TaskQuickDueDate pick, Timestamp now, const CalendarContext &calendar)
{
    const Timestamp day = chosenDay(pick, now, calendar);
    return noonOfDay(calendar.day(day), calendar.timeZone()).value_or(day);
}
