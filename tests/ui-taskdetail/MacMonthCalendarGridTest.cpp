/*
 * Exercises MacMonthCalendarGrid, which keeps separate dates for a month view: the selection, the
 * keyboard-focused day, the displayed month and an optional hovered day. gridDays() lays out 42
 * days starting at the chosen weekday on or before the first of the displayed month. moveFocus
 * pulls the displayed month along with the focus, stepMonth turns pages without moving the focus,
 * and only the select calls change the selection. Static helpers format weekday letters, month
 * titles and accessible day names for a locale.
 */
#include "ui/taskdetail/MacMonthCalendarGrid.h"

#include <gtest/gtest.h>

TEST(MacMonthCalendarGrid, SixWeeksFromTheFirstWeekday)
{
    struct Case {
        const char *name;
        QDate selection;
        Qt::DayOfWeek firstWeekday;
        QDate firstShown;
    };
    // Worked case: 1 January 2026 is a Thursday, so with Saturday first the grid opens on the
    // preceding Saturday, 27 December 2025.
    const QList<Case> cases{
        // February 2026 begins on a Sunday: no leading days, fourteen of March at the end.
        {"Sunday first, month begins on Sunday", {2026, 2, 10}, Qt::Sunday, {2026, 2, 1}},
        // March 2026 begins on a Sunday: six leading days with Monday first.
        {"Monday first, month begins on Sunday", {2026, 3, 10}, Qt::Monday, {2026, 2, 23}},
        {"Saturday first", {2026, 1, 1}, Qt::Saturday, {2025, 12, 27}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MacMonthCalendarGrid grid(c.selection, c.firstWeekday);
        const QList<QDate> days = grid.gridDays();
        ASSERT_EQ(days.size(), 42);
        EXPECT_EQ(days.first(), c.firstShown);
        EXPECT_EQ(days.first().dayOfWeek(), c.firstWeekday);
        EXPECT_EQ(days.last(), c.firstShown.addDays(41));
    }
    const MacMonthCalendarGrid february({2026, 2, 10}, Qt::Sunday);
    // February 2026 has 28 days starting at index 0, so index 28 is 1 March, shown in the grid but
    // outside the displayed month.
    EXPECT_EQ(february.gridDays().at(28), QDate(2026, 3, 1));
    EXPECT_FALSE(february.isInDisplayedMonth({2026, 3, 1}));
}

TEST(MacMonthCalendarGrid, ArrowsMoveTheFocusAcrossMonthsAndYearsWithoutPicking)
{
    struct Case {
        const char *name;
        QDate from;
        int days;
        QDate focused;
        QDate month;
    };
    // The displayed month is reported as the first of its month and tracks the focused day, also
    // across year ends, while the selection stays on the start date.
    const QList<Case> cases{
        {"right past the month end", {2026, 1, 31}, 1, {2026, 2, 1}, {2026, 2, 1}},
        {"up from the 3rd", {2026, 3, 3}, -7, {2026, 2, 24}, {2026, 2, 1}},
        {"right past the year end", {2026, 12, 31}, 1, {2027, 1, 1}, {2027, 1, 1}},
        {"down into the new year", {2026, 12, 28}, 7, {2027, 1, 4}, {2027, 1, 1}},
        {"left across a DST change", {2026, 3, 9}, -1, {2026, 3, 8}, {2026, 3, 1}},
        {"left past the year start", {2027, 1, 1}, -1, {2026, 12, 31}, {2026, 12, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // QDate carries no time of day, so the DST case moves exactly one calendar day.
        MacMonthCalendarGrid grid(c.from, Qt::Sunday);
        grid.moveFocus(c.days);
        EXPECT_EQ(grid.focusedDay(), c.focused);
        EXPECT_EQ(grid.displayedMonth(), c.month);
        EXPECT_EQ(grid.selection(), c.from);
    }
}

TEST(MacMonthCalendarGrid, SpaceClicksAndMonthSteps)
{
    MacMonthCalendarGrid grid({2026, 5, 15}, Qt::Sunday);
    EXPECT_EQ(grid.selectFocusedDay(), std::nullopt); // nothing focused yet

    grid.focusSelection();
    EXPECT_TRUE(grid.showsFocus({2026, 5, 15}));
    // stepMonth turns the page but leaves the focus on 15 May, which is no longer among the grid
    // days.
    grid.stepMonth(1);
    EXPECT_EQ(grid.displayedMonth(), QDate(2026, 6, 1));
    EXPECT_EQ(grid.focusedDay(), QDate(2026, 5, 15)); // stays: its ring is off screen
    EXPECT_FALSE(grid.gridDays().contains(QDate(2026, 5, 15)));
    // Moving the focus from a day off the page brings the page back to the focused day's month, so
    // the next Space picks 14 May.
    grid.moveFocus(-1);
    EXPECT_EQ(grid.focusedDay(), QDate(2026, 5, 14));
    EXPECT_EQ(grid.displayedMonth(), QDate(2026, 5, 1));
    EXPECT_EQ(grid.selectFocusedDay(), QDate(2026, 5, 14));

    MacMonthCalendarGrid december({2026, 12, 10}, Qt::Sunday);
    december.stepMonth(1);
    EXPECT_EQ(december.displayedMonth(), QDate(2027, 1, 1));
    // stepMonth alone leaves the grid reporting calendar focus, without focusSelection having been
    // called.
    EXPECT_TRUE(december.isCalendarFocused());
    december.stepMonth(-2);
    EXPECT_EQ(december.displayedMonth(), QDate(2026, 11, 1));
    // A dimmed day of the next month is picked and turns the page.
    EXPECT_EQ(december.selectDay({2026, 12, 2}), QDate(2026, 12, 2));
    EXPECT_EQ(december.displayedMonth(), QDate(2026, 12, 1));
    EXPECT_TRUE(december.showsFocus({2026, 12, 2}));

    // syncToSelection moves both the page and the focus to the given date.
    december.syncToSelection({2027, 3, 9});
    EXPECT_EQ(december.displayedMonth(), QDate(2027, 3, 1));
    EXPECT_EQ(december.focusedDay(), QDate(2027, 3, 9));
}

TEST(MacMonthCalendarGrid, ALateExitKeepsTheNextCellsHover)
{
    MacMonthCalendarGrid grid({2026, 5, 15}, Qt::Sunday);
    // Entering a new cell before the old one reports its exit must not clear the new hover: an
    // exit counts only for the day currently hovered.
    grid.updateHover({2026, 5, 1}, true);
    grid.updateHover({2026, 5, 2}, true);
    grid.updateHover({2026, 5, 1}, false);
    EXPECT_EQ(grid.hoveredDay(), QDate(2026, 5, 2));
    grid.updateHover({2026, 5, 2}, false);
    EXPECT_EQ(grid.hoveredDay(), std::nullopt);
}

TEST(MacMonthCalendarGrid, Texts)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The symbols are the locale's narrow day names, starting at the given weekday.
    EXPECT_EQ(MacMonthCalendarGrid::weekdaySymbols(english, Qt::Monday),
              (QStringList{"M", "T", "W", "T", "F", "S", "S"}));
    EXPECT_EQ(MacMonthCalendarGrid::weekdaySymbols(english, Qt::Sunday).first(), QStringLiteral("S"));
    EXPECT_EQ(MacMonthCalendarGrid::monthTitle({2026, 3, 1}, english), QStringLiteral("March 2026"));
    EXPECT_EQ(MacMonthCalendarGrid::dayAccessibleName({2026, 3, 5}, english),
              QStringLiteral("Thursday, March 5, 2026"));
}
