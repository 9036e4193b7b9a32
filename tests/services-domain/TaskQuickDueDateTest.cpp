/*
 * Checks dueDate, which turns a quick pick (today, tomorrow or next week) and the moment of
 * picking into noon, local time, of the chosen day. It uses the calendar and zone of a
 * CalendarFixture. The cases cover year end, a daylight-saving change and a zone whose noon was
 * skipped. The raw string form of the pick is checked as well.
 */
#include "services/domain/TaskQuickDueDate.h"

#include "CalendarFixture.h"

#include <gtest/gtest.h>

namespace {

// One parameterised case: the pick, when it was made and the expected local due time.
struct DueCase {
    TaskQuickDueDate pick;
    QDateTime pickedAt; // local wall time in Berlin
    QDateTime expected;
};

// Builds a wall-clock time in the Berlin zone so the expected values do not depend on the
// machine's zone.
QDateTime berlin(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone(QByteArrayLiteral("Europe/Berlin")));
}

class TaskQuickDueDateTest : public ::testing::TestWithParam<DueCase> { };

// The nextWeek cases show that picks made from a Monday through late Saturday and Sunday morning
// all land on the following Monday at noon.
TEST_P(TaskQuickDueDateTest, GivesNoonOfThePickedDay)
{
    const CalendarFixture fixture;
    const DueCase &c = GetParam();
    // pickedAt is converted to a Timestamp and dereferenced, so every case time must convert.
    const Timestamp due = dueDate(c.pick, *Timestamp::fromQDateTime(c.pickedAt), fixture.calendar);
    EXPECT_EQ(fixture.local(due), c.expected) << fixture.local(due).toString(Qt::ISODate).toStdString();
}

// 2026-03-16 is a Monday.
INSTANTIATE_TEST_SUITE_P(
    Picks, TaskQuickDueDateTest,
    ::testing::Values(DueCase{TaskQuickDueDate::today, berlin(2026, 3, 18, 18), berlin(2026, 3, 18, 12)},
                      DueCase{TaskQuickDueDate::tomorrow, berlin(2026, 3, 18, 9), berlin(2026, 3, 19, 12)},
                      DueCase{TaskQuickDueDate::tomorrow, berlin(2026, 12, 31, 23, 30), berlin(2027, 1, 1, 12)},
                      DueCase{TaskQuickDueDate::nextWeek, berlin(2026, 3, 16, 8), berlin(2026, 3, 23, 12)},
                      DueCase{TaskQuickDueDate::nextWeek, berlin(2026, 3, 22, 8), berlin(2026, 3, 23, 12)},
                      DueCase{TaskQuickDueDate::nextWeek, berlin(2026, 3, 21, 23), berlin(2026, 3, 23, 12)},
                      DueCase{TaskQuickDueDate::nextWeek, berlin(2026, 3, 17, 10), berlin(2026, 3, 23, 12)},
                      // The clocks go forward in the night to 29 March: still noon.
                      DueCase{TaskQuickDueDate::tomorrow, berlin(2026, 3, 28, 12), berlin(2026, 3, 29, 12)}));

TEST(TaskQuickDueDateGap, SkippedNoonMovesToTheFirstExistingMomentAfterIt)
{
    // On 15 January 2000 Khartoum moved its clocks from 12:00 to 13:00.
    const CalendarFixture fixture(QByteArrayLiteral("Africa/Khartoum"));
    // The pick is made in the morning of the day on which local noon never existed.
    const Timestamp morning = fixture.at(2000, 1, 15, 8);
    const QDateTime due = fixture.local(dueDate(TaskQuickDueDate::today, morning, fixture.calendar));
    EXPECT_EQ(due.date(), QDate(2000, 1, 15));
    EXPECT_EQ(due.time(), QTime(13, 0));
}

TEST(TaskQuickDueDateRawValues, RoundTrip)
{
    // Raw values are the enumerator names, and matching them is case-sensitive.
    EXPECT_EQ(rawValue(TaskQuickDueDate::nextWeek), "nextWeek");
    EXPECT_EQ(fromRawValue<TaskQuickDueDate>("tomorrow"), TaskQuickDueDate::tomorrow);
    EXPECT_EQ(fromRawValue<TaskQuickDueDate>("NextWeek"), std::nullopt);
}

} // namespace
