/*
 * Holds the viewed day and the latest pickable day as dates in the CalendarContext's time zone,
 * and keeps its own MacTaskMonthCalendarModel in step. A click in the month model becomes the new
 * draft and leaves through picked. setSelection from outside moves the month model but never emits
 * picked.
 */
#include "ui/checkins/MacCheckInDatePicker.h"

#include "MacTaskMonthCalendarModel.h"

MacCheckInDatePicker::MacCheckInDatePicker(QObject *parent) : MacCheckInDatePicker(CalendarContext::system(), parent)
{
}

MacCheckInDatePicker::MacCheckInDatePicker(CalendarContext calendar, QObject *parent)
    : QObject(parent), m_calendar(std::move(calendar)),
      m_month(new MacTaskMonthCalendarModel(m_calendar, m_calendar.now(), this))
{
    // The draft starts at the calendar's current day, and latest starts invalid, meaning no limit.
    m_draft = m_calendar.day(m_calendar.now());
    connect(m_month, &MacTaskMonthCalendarModel::daySelected, this, [this](const QDateTime &noon) {
        const QDate day = noon.toTimeZone(m_calendar.timeZone()).date();
        // A click past latest, or on the day already held, is dropped. So picked fires only for a
        // new, allowed day.
        if ((m_latest.isValid() && day > m_latest) || day == m_draft)
            return;
        m_draft = day;
        emit selectionChanged();
        emit picked(noon);
    });
}

void MacCheckInDatePicker::setSelection(const QDate &day)
{
    if (!day.isValid() || day == m_draft)
        return;
    m_draft = day;
    // The month model is moved to the start of the day in the calendar's zone, so it shows the
    // same day QML set.
    m_month->syncToSelection(m_calendar.startOfDay(day));
    emit selectionChanged();
}

void MacCheckInDatePicker::setLatest(const QDate &day)
{
    if (day == m_latest)
        return;
    m_latest = day;
    // An invalid date lifts the limit in the month model as well.
    m_month->setLatestDay(day.isValid() ? std::optional<QDate>(day) : std::nullopt);
    emit latestChanged();
}

void MacCheckInDatePicker::setSelectionTime(const QDateTime &time)
{
    if (time.isValid())
        setSelection(time.toTimeZone(m_calendar.timeZone()).date());
}

void MacCheckInDatePicker::setLatestTime(const QDateTime &time)
{
    setLatest(time.isValid() ? time.toTimeZone(m_calendar.timeZone()).date() : QDate());
}

#include "moc_MacCheckInDatePicker.cpp"
