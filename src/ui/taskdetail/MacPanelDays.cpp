#include "ui/taskdetail/MacPanelDays.h"

#include <QtCore/QDateTime>

std::optional<Timestamp> MacPanelDays::noonOf(QDate day, const CalendarContext &calendar)
{
    // Qt moves a time that the zone skips forward, and takes the first of two repeated times.
    const QDateTime noon(day, QTime(12, 0), calendar.timeZone());
    return Timestamp::fromQDateTime(noon);
}

Timestamp MacPanelDays::dueDateAtNoon(Timestamp date, const CalendarContext &calendar)
{
    const QDate day = calendar.day(date);
    if (!day.isValid())
        return date;
    return noonOf(day, calendar).value_or(date);
}

QDate MacPanelDays::monthStart(QDate day)
{
    return day.isValid() ? QDate(day.year(), day.month(), 1) : day;
}
