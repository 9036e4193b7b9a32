/*
 * Wraps a month calendar model for QML date fields. setDay and showDay move the model's selection
 * to noon of the held day, and setMinimumDay passes the earliest day down to the model. The
 * model's daySelected signal comes back out as picked, unless the day falls before the minimum.
 */
#include "ui/calendar/MacCalendarDayPicker.h"

#include "MacTaskMonthCalendarModel.h"

namespace {

// Builds noon in the calendar's time zone, so the date stays the same under small time shifts. If
// fromQDateTime gives no value, the start of the day is used instead.
Timestamp noonOf(const QDate &day, const CalendarContext &calendar)
{
    return Timestamp::fromQDateTime(QDateTime(day, QTime(12, 0), calendar.timeZone()))
        .value_or(calendar.startOfDay(day));
}

} // namespace

MacCalendarDayPicker::MacCalendarDayPicker(QObject *parent)
    : QObject(parent), m_calendar(new MacTaskMonthCalendarModel(CalendarContext::system(), Timestamp(), this))
{
    connect(m_calendar, &MacTaskMonthCalendarModel::daySelected, this, [this](const QDateTime &noon) {
        const QDate day = noon.date();
        // A pick before the minimum is dropped here even if the model reports it. An invalid
        // minimum lets every day through.
        if (m_minimumDay.isValid() && day < m_minimumDay)
            return;
        emit picked(day);
    });
}

void MacCalendarDayPicker::setDay(const QDate &day)
{
    // The day it holds, set again, still turns the calendar back to that day's month from a month
    // the user paged to.
    m_calendar->showSelection(noonOf(day, CalendarContext::system()));
    if (day == m_day)
        return;
    m_day = day;
    emit dayChanged();
}

void MacCalendarDayPicker::showDay()
{
    m_calendar->showSelection(noonOf(m_day, CalendarContext::system()));
}

void MacCalendarDayPicker::setMinimumDay(const QDate &day)
{
    if (day == m_minimumDay)
        return;
    m_minimumDay = day;
    // An invalid day clears the model's earliest day.
    m_calendar->setEarliestDay(day.isValid() ? std::optional(day) : std::nullopt);
    // minimumDay shares dayChanged with day, so this signal notifies both properties.
    emit dayChanged();
}

#include "moc_MacCalendarDayPicker.cpp"
