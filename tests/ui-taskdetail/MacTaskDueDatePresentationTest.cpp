/*
 * Checks MacTaskDueDatePresentation: the due chip, the editor's enabled controls and hint, the
 * quick tiles, and which picks lead to a write. Every time is in one zone, on a calendar whose
 * clock onDay fixes, and due() builds tasks that differ from the fixture task only in due date,
 * repeat and completion. A completed repeating task takes neither a new day nor a repeat change,
 * and a locked editor offers no repeat or clear.
 */
#include "TaskDetailFixtures.h"

#include "ui/taskdetail/MacTaskDueDatePresentation.h"

#include <gtest/gtest.h>

using namespace taskdetail_fixtures;
using P = MacTaskDueDatePresentation;

namespace {

// One zone for every case, so texts and tile choices depend only on days and times.
const QString zone = QStringLiteral("America/New_York");

// A calendar whose clock stands at the given day and time, 9:30 in the morning unless given.
CalendarContext onDay(QDate day, QTime time = QTime(9, 30))
{
    return calendar(zone, at(zone, day, time));
}

// The fixture task with only its due date, repeat and completion set, so each case shows just what
// it changes.
TaskItem due(std::optional<Timestamp> date, std::optional<TaskRecurrenceFrequency> frequency = std::nullopt,
             bool completed = false)
{
    TaskItem value = task();
    value.dueDate = date;
    value.recurrenceFrequency = frequency;
    value.isCompleted = completed;
    return value;
}

} // namespace

TEST(MacTaskDueDatePresentation, ChipShowsTheDateAndRepeat)
{
    const CalendarContext cal = onDay({2026, 12, 12});
    // Without a date the chip shows the calendar-plus symbol, "Add" and a tooltip about setting
    // the date and repeat.
    EXPECT_EQ(P::chip(due(std::nullopt), cal),
              (P::Chip{QStringLiteral("calendar.badge.plus"), QStringLiteral("Add"),
                       QStringLiteral("Set due date and repeat"), false}));
    // A date in the current year shows month and day only. A repeat adds a middle dot and its
    // name, a date in another year adds the year, and a dated chip's tooltip speaks of editing.
    EXPECT_EQ(P::chip(due(at(zone, {2026, 12, 20}, {12, 0})), cal).text, QStringLiteral("Dec 20"));
    EXPECT_EQ(P::chip(due(at(zone, {2026, 12, 20}, {12, 0}), TaskRecurrenceFrequency::biweekly), cal).text,
              QStringLiteral("Dec 20 \u00B7 Every two weeks"));
    EXPECT_EQ(P::chip(due(at(zone, {2027, 1, 5}, {12, 0})), cal).text, QStringLiteral("Jan 5, 2027"));
    EXPECT_EQ(P::chip(due(at(zone, {2027, 1, 5}, {12, 0})), cal).tooltip, QStringLiteral("Edit due date and repeat"));
}

TEST(MacTaskDueDatePresentation, EditorStatesByDueDateAndLock)
{
    const CalendarContext cal = onDay({2026, 12, 12});
    const std::optional<Timestamp> none;
    const std::optional<Timestamp> dueDate = at(zone, {2026, 12, 12}, {18, 0});
    // Each case gives the date and the lock, then whether the repeat menu is enabled, whether
    // clearing the date is offered, and the hint, if any.
    struct Case {
        const char *name;
        std::optional<Timestamp> date;
        bool locked;
        bool repeatEnabled, clearShown;
        std::optional<QString> hint;
    };
    // Repeat and clear need both a date and no lock. Without a date the hint asks for one first,
    // locked or not; a dated, locked task gets the hint that completed occurrences keep their
    // schedule.
    const QList<Case> cases{
        {"no date", none, false, false, false, QStringLiteral("Choose a due date before adding a repeat.")},
        {"no date, locked", none, true, false, false, QStringLiteral("Choose a due date before adding a repeat.")},
        {"date, locked", dueDate, true, false, false, QStringLiteral("Completed occurrences keep their schedule.")},
        {"date", dueDate, false, true, true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(P::isRepeatMenuEnabled(c.date, c.locked), c.repeatEnabled);
        EXPECT_EQ(P::showsClearDate(c.date, c.locked), c.clearShown);
        EXPECT_EQ(P::hint(c.date, c.locked), c.hint);
    }
    // With no date the subtitle asks for a day. Today's date reads "Today", then the date, then
    // the repeat; a date in another year shows the year and no day word.
    EXPECT_EQ(P::subtitle(none, std::nullopt, cal), QStringLiteral("Choose a day"));
    EXPECT_EQ(P::subtitle(dueDate, TaskRecurrenceFrequency::monthly, cal),
              QStringLiteral("Today \u00B7 Dec 12 \u00B7 Monthly"));
    EXPECT_EQ(P::subtitle(at(zone, {2027, 1, 5}, {12, 0}), std::nullopt, cal), QStringLiteral("Jan 5, 2027"));
}

TEST(MacTaskDueDatePresentation, QuickTilesCompareDaysAndCrossTheYear)
{
    // The clock stands at 10:15 on the last day of the year, so tomorrow falls in the next year.
    const CalendarContext cal = onDay({2026, 12, 31}, {10, 15});
    // A due time of 23:00 on the same day still selects the today tile, because tiles compare
    // local days, not instants.
    const P::QuickTile today = P::todayTile(at(zone, {2026, 12, 31}, {23, 0}), cal);
    EXPECT_TRUE(today.isSelected);    // later the same day
    EXPECT_EQ(today.date, cal.now()); // the instant, not noon
    EXPECT_EQ(today.dateText, QStringLiteral("Dec 31"));
    // The tomorrow tile keeps the clock's 10:15 on the next day, and its text carries the new
    // year.
    const P::QuickTile tomorrow = P::tomorrowTile(std::nullopt, cal);
    EXPECT_FALSE(tomorrow.isSelected);
    EXPECT_EQ(tomorrow.dateText, QStringLiteral("Jan 1, 2027"));
    EXPECT_EQ(cal.localDateTime(tomorrow.date).time(), QTime(10, 15));
    // With no due date the calendar anchors on today at noon.
    EXPECT_EQ(P::calendarAnchor(std::nullopt, cal), at(zone, {2026, 12, 31}, {12, 0}));
}

TEST(MacTaskDueDatePresentation, PicksWriteOnlyWhatChanges)
{
    const CalendarContext cal = onDay({2026, 6, 1});
    const Timestamp june3 = at(zone, {2026, 6, 3}, {12, 0});
    // A first pick at 7:00 stores noon of that day. Picking another time on the day already stored
    // writes nothing, and a completed repeating task writes no new day.
    EXPECT_EQ(P::datePickToWrite(due(std::nullopt), at(zone, {2026, 6, 3}, {7, 0}), cal), june3);
    EXPECT_EQ(P::datePickToWrite(due(june3), at(zone, {2026, 6, 3}, {20, 0}), cal), std::nullopt);
    EXPECT_EQ(P::datePickToWrite(due(june3, TaskRecurrenceFrequency::daily, true), at(zone, {2026, 6, 4}, {9, 0}), cal),
              std::nullopt);
    // No repeat is written without a date, when choosing the current repeat, or when clearing a
    // completed task's repeat. Clearing or changing the repeat of an open, dated task is written.
    EXPECT_FALSE(P::writesRecurrencePick(due(std::nullopt), TaskRecurrenceFrequency::daily));
    EXPECT_FALSE(P::writesRecurrencePick(due(june3, TaskRecurrenceFrequency::daily), TaskRecurrenceFrequency::daily));
    EXPECT_FALSE(P::writesRecurrencePick(due(june3, TaskRecurrenceFrequency::daily, true), std::nullopt));
    EXPECT_TRUE(P::writesRecurrencePick(due(june3, TaskRecurrenceFrequency::daily), std::nullopt));
    EXPECT_TRUE(P::writesRecurrencePick(due(june3), TaskRecurrenceFrequency::biweekly));

    // Six entries, with "Does not repeat" (no frequency) first and biweekly at index 3.
    const QList<P::RepeatEntry> entries = P::repeatEntries();
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries.first(), (P::RepeatEntry{QStringLiteral("Does not repeat"), std::nullopt}));
    EXPECT_EQ(entries.at(3), (P::RepeatEntry{QStringLiteral("Every two weeks"), TaskRecurrenceFrequency::biweekly}));
}
