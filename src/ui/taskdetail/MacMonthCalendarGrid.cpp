/*
 * Keeps the due date calendar's state as plain dates: the selection, the month on screen, the
 * focused and hovered days, and a focus flag. The constructor and every move go through
 * showMonthOf, which snaps the displayed month to the first of the given day's month, or leaves it
 * invalid. gridDays works out the visible cells from that month and the first weekday. The static
 * functions format names through a QLocale.
 */
#include "ui/taskdetail/MacMonthCalendarGrid.h"

#include "ui/taskdetail/MacPanelDays.h"

MacMonthCalendarGrid::MacMonthCalendarGrid(QDate selection, Qt::DayOfWeek firstWeekday)
    : m_selection(selection), m_firstWeekday(firstWeekday), m_displayedMonth(MacPanelDays::monthStart(selection))
{
}

void MacMonthCalendarGrid::showMonthOf(QDate day)
{
    m_displayedMonth = MacPanelDays::monthStart(day);
}

QList<QDate> MacMonthCalendarGrid::gridDays() const
{
    QList<QDate> days;
    if (!m_displayedMonth.isValid())
        return days;
    // Counts the days shown before the first. If the first is a Wednesday (3) and weeks start on
    // Monday (1), (3 - 1 + 7) % 7 = 2, so the grid opens two days earlier; with a Sunday start (7)
    // it is 3.
    const int leading = (m_displayedMonth.dayOfWeek() - static_cast<int>(m_firstWeekday) + 7) % 7;
    const QDate start = m_displayedMonth.addDays(-leading);
    if (!start.isValid())
        return days;
    for (int offset = 0; offset < gridDayCount; ++offset) {
        const QDate day = start.addDays(offset);
        // Dates past the ends of QDate's range are dropped, so fewer than 42 days can come back.
        if (day.isValid())
            days.append(day);
    }
    return days;
}

bool MacMonthCalendarGrid::isInDisplayedMonth(QDate day) const
{
    return day.year() == m_displayedMonth.year() && day.month() == m_displayedMonth.month();
}

bool MacMonthCalendarGrid::showsFocus(QDate day) const
{
    return m_calendarFocused && m_focusedDay == day;
}

void MacMonthCalendarGrid::moveFocus(int days)
{
    // With no focused day the move starts from the selection; moveFocus(7) from a selection of 28
    // March focuses 4 April and turns the page to April.
    const QDate base = m_focusedDay.value_or(m_selection);
    const QDate day = base.addDays(days);
    // A step outside QDate's range is ignored and leaves everything as it was.
    if (!day.isValid())
        return;
    showMonthOf(day);
    m_focusedDay = day;
}

std::optional<QDate> MacMonthCalendarGrid::selectFocusedDay()
{
    if (!m_focusedDay)
        return std::nullopt;
    // Turns the page to the focused day's month but does not change m_selection.
    showMonthOf(*m_focusedDay);
    return m_focusedDay;
}

QDate MacMonthCalendarGrid::selectDay(QDate day)
{
    showMonthOf(day);
    m_focusedDay = day;
    // A click also gives the calendar focus, so showsFocus is true for the clicked day.
    m_calendarFocused = true;
    return day;
}

void MacMonthCalendarGrid::stepMonth(int months)
{
    // displayedMonth is always a first, so stepping by 1 from 1 January gives 1 February with no
    // day clamping.
    const QDate month = m_displayedMonth.addMonths(months);
    if (!month.isValid())
        return;
    showMonthOf(month);
    m_calendarFocused = true;
}

void MacMonthCalendarGrid::updateHover(QDate day, bool inside)
{
    if (inside)
        m_hoveredDay = day;
    else if (m_hoveredDay == day)
        m_hoveredDay.reset();
}

void MacMonthCalendarGrid::syncToSelection(QDate selection)
{
    m_selection = selection;
    showMonthOf(selection);
    m_focusedDay = selection;
    m_calendarFocused = true;
}

void MacMonthCalendarGrid::focusSelection()
{
    m_focusedDay = m_selection;
    m_calendarFocused = true;
}

QStringList MacMonthCalendarGrid::weekdaySymbols(const QLocale &locale, Qt::DayOfWeek firstWeekday)
{
    QStringList symbols;
    for (int offset = 0; offset < 7; ++offset) {
        // Maps offsets to Qt's 1 (Monday) through 7 (Sunday); with Sunday first, offset 0 gives 7
        // and offset 1 gives 1.
        const int day = (static_cast<int>(firstWeekday) - 1 + offset) % 7 + 1;
        symbols.append(locale.standaloneDayName(day, QLocale::NarrowFormat));
    }
    return symbols;
}

QString MacMonthCalendarGrid::monthTitle(QDate month, const QLocale &locale)
{
    // Uses the standalone long month name followed by a space and the year.
    return locale.standaloneMonthName(month.month(), QLocale::LongFormat) + u' ' + QString::number(month.year());
}

QString MacMonthCalendarGrid::dayAccessibleName(QDate day, const QLocale &locale)
{
    return locale.toString(day, QLocale::LongFormat);
}
