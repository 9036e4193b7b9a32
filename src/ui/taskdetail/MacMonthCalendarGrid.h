#pragma once

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QStringList>

#include <optional>

// The month calendar of the due date editor as days: the month on screen, the day the keyboard is
// on, the day under the pointer and whether the calendar holds focus, with the moves the arrows,
// the month buttons and clicks make. Works in calendar days, so no step ever lands on the wrong
// day across a daylight-saving change; the owner turns a picked day into its noon.
class MacMonthCalendarGrid {
public:
    static constexpr int gridDayCount = 42;

    // Opens on the month of `selection`.
    MacMonthCalendarGrid(QDate selection, Qt::DayOfWeek firstWeekday);

    QDate selection() const { return m_selection; }
    QDate displayedMonth() const { return m_displayedMonth; }
    const std::optional<QDate> &focusedDay() const { return m_focusedDay; }
    const std::optional<QDate> &hoveredDay() const { return m_hoveredDay; }
    bool isCalendarFocused() const { return m_calendarFocused; }
    Qt::DayOfWeek firstWeekday() const { return m_firstWeekday; }

    // Six weeks from the first weekday on or before the first of the displayed month.
    QList<QDate> gridDays() const;
    bool isInDisplayedMonth(QDate day) const;
    // The focus ring shows only while the calendar has focus.
    bool showsFocus(QDate day) const;

    // Arrows: the focus moves by days (from the selection when no day is focused) and the page
    // turns to the focused day's month. The selection is not touched.
    void moveFocus(int days);
    // Space: the focused day, which the owner is told; nothing when no day is focused.
    std::optional<QDate> selectFocusedDay();
    // A click: the day is focused and picked, and the keyboard continues from it.
    QDate selectDay(QDate day);
    // The month buttons; the focused day stays where it was.
    void stepMonth(int months);
    // A late exit of one cell never clears the hover of the next.
    void updateHover(QDate day, bool inside);
    // The owner stored a new selection: the calendar follows it.
    void syncToSelection(QDate selection);
    // On appearance the keyboard lands on the selected day.
    void focusSelection();
    void setCalendarFocused(bool focused) { m_calendarFocused = focused; }

    // --- Texts ---
    // The very short weekday names, the first weekday first.
    static QStringList weekdaySymbols(const QLocale &locale, Qt::DayOfWeek firstWeekday);
    // "March 2026".
    static QString monthTitle(QDate month, const QLocale &locale);
    // "Thursday, March 5, 2026".
    static QString dayAccessibleName(QDate day, const QLocale &locale);

private:
    void showMonthOf(QDate day);

    QDate m_selection;
    Qt::DayOfWeek m_firstWeekday;
    QDate m_displayedMonth;
    std::optional<QDate> m_focusedDay;
    std::optional<QDate> m_hoveredDay;
    bool m_calendarFocused = false;
};
