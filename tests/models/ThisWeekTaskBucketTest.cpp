/*
 * Tests ThisWeekTaskBucket, which places a task in today, tomorrow, thisWeek, nextWeek or
 * completedThisWeek relative to a given now, or in no bucket at all. The fixture fixes a New York
 * zone and a calendar whose first weekday is Sunday, and at() builds instants from local
 * wall-clock times. open() and completed() wrap bucket() with the completion flag absent or true.
 * Weeks must start at Monday midnight local time, including across a daylight-saving change.
 */
#include "models/ThisWeekTaskBucket.h"

#include "platform/foundation/ManualClock.h"

#include <gtest/gtest.h>

namespace {

// Wednesday 2026-01-07 in New York; the week runs Monday 5 to Sunday 11 January.
class ThisWeekTaskBucketTest : public testing::Test {
protected:
    const QTimeZone zone{"America/New_York"};
    // A user calendar that starts weeks on Sunday must still get Monday weeks.
    const CalendarContext calendar{zone, QLocale(QLocale::English, QLocale::UnitedStates), Qt::Sunday,
                                   std::make_shared<ManualClock>(Timestamp())};

    Timestamp at(int month, int day, int hour = 12, int minute = 0) const
    {
        // Turns a local time in the fixture zone into an instant; the hour defaults to noon, so a
        // bare day means mid-day.
        return *Timestamp::fromQDateTime(QDateTime(QDate(2026, month, day), QTime(hour, minute), zone));
    }

    std::optional<ThisWeekTaskBucket> open(std::optional<Timestamp> due, Timestamp now) const
    {
        // The completion flag is absent and there is no completion time, which is the shape of an
        // open task.
        return ThisWeekTaskBucket::bucket(due, std::nullopt, std::nullopt, now, calendar);
    }

    std::optional<ThisWeekTaskBucket> completed(std::optional<Timestamp> completedAt, std::optional<Timestamp> due,
                                                Timestamp now) const
    {
        return ThisWeekTaskBucket::bucket(due, true, completedAt, now, calendar);
    }
};

TEST_F(ThisWeekTaskBucketTest, WeekStartIsMondayMidnight)
{
    EXPECT_EQ(ThisWeekTaskBucket::weekStart(at(1, 7), calendar), at(1, 5, 0));
    // Sunday 23:59 still belongs to the week that began on Monday.
    EXPECT_EQ(ThisWeekTaskBucket::weekStart(at(1, 11, 23, 59), calendar), at(1, 5, 0));
    // Monday midnight is itself the week start, so the lower bound is inclusive.
    EXPECT_EQ(ThisWeekTaskBucket::weekStart(at(1, 5, 0), calendar), at(1, 5, 0));
    EXPECT_EQ(ThisWeekTaskBucket::nextWeekStart(at(1, 11, 23, 59), calendar), at(1, 12, 0));
    // Across the start of daylight saving time (8 March 2026).
    EXPECT_EQ(ThisWeekTaskBucket::nextWeekStart(at(3, 4), calendar), at(3, 9, 0));
}

TEST_F(ThisWeekTaskBucketTest, OpenTasksByDueDay)
{
    const Timestamp wednesday = at(1, 7, 15);
    struct Case {
        std::optional<Timestamp> due;
        std::optional<ThisWeekTaskBucket::Case> bucket;
    };
    // Boundaries around a Wednesday 15:00 now. Today runs to 23:59 and also takes anything
    // overdue. Thursday is tomorrow, and Friday to Sunday is thisWeek. The following Monday to
    // Sunday is nextWeek. A due time from the Monday after that, or no due date at all, gives no
    // bucket.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {at(7, 1), std::nullopt},
        {at(1, 7, 23, 59), ThisWeekTaskBucket::today},
        {at(1, 7, 0, 1), ThisWeekTaskBucket::today},
        {at(1, 2), ThisWeekTaskBucket::today}, // overdue
        {at(1, 8, 0, 0), ThisWeekTaskBucket::tomorrow},
        {at(1, 11, 23, 59), ThisWeekTaskBucket::thisWeek},
        {at(1, 12, 0, 0), ThisWeekTaskBucket::nextWeek},
        {at(1, 18, 23, 59), ThisWeekTaskBucket::nextWeek},
        {at(1, 19, 0, 0), std::nullopt},
    };
    for (const Case &c : cases) {
        const auto bucket = open(c.due, wednesday);
        // Presence is checked first, and the case only when both sides have one.
        EXPECT_EQ(bucket.has_value(), c.bucket.has_value());
        if (bucket && c.bucket) {
            EXPECT_EQ(ThisWeekTaskBucket::Case(*bucket), *c.bucket);
        }
    }
    // Thirty-one days of 86,400 seconds before Wednesday noon still counts as today.
    const auto overdueByAMonth = open(at(1, 7).addSeconds(-31 * 86'400), wednesday);
    ASSERT_TRUE(overdueByAMonth);
    EXPECT_EQ(*overdueByAMonth, ThisWeekTaskBucket::today);
}

TEST_F(ThisWeekTaskBucketTest, OnSundayNextMondayIsTomorrow)
{
    // At Sunday 20:00, a due time of Monday 09:00 is tomorrow rather than nextWeek.
    const auto bucket = open(at(1, 12, 9), at(1, 11, 20));
    ASSERT_TRUE(bucket);
    EXPECT_EQ(*bucket, ThisWeekTaskBucket::tomorrow);
}

TEST_F(ThisWeekTaskBucketTest, CompletedTasksOnlyByCompletionWeek)
{
    const Timestamp wednesday = at(1, 7, 15);
    // A completion five minutes after the week started counts, even with no due date.
    auto bucket = completed(at(1, 5, 0, 5), std::nullopt, wednesday);
    ASSERT_TRUE(bucket);
    EXPECT_EQ(*bucket, ThisWeekTaskBucket::completedThisWeek);

    // The task is due today, but the completion time decides the bucket.
    bucket = completed(at(1, 7, 1), at(1, 7), wednesday);
    ASSERT_TRUE(bucket);
    EXPECT_EQ(*bucket, ThisWeekTaskBucket::completedThisWeek);

    // One minute before the week starts is outside it. A completed task with no completion time,
    // or one completed in an earlier week, gets no bucket even when it is due today.
    EXPECT_FALSE(completed(at(1, 4, 23, 59), std::nullopt, wednesday));
    EXPECT_FALSE(completed(std::nullopt, at(1, 7), wednesday));
    EXPECT_FALSE(completed(at(1, 2), at(1, 7), wednesday));

    // An explicit false is open, like an absent flag.
    bucket = ThisWeekTaskBucket::bucket(at(1, 8), false, at(1, 6), wednesday, calendar);
    // The completion time passed in is ignored, and the Thursday due date gives tomorrow.
    ASSERT_TRUE(bucket);
    EXPECT_EQ(*bucket, ThisWeekTaskBucket::tomorrow);
}

TEST(ThisWeekTaskBucketRaw, CasesInOrder)
{
    // Raw values are the case names, lookup is case-sensitive, and there are five cases.
    EXPECT_EQ(rawValue(ThisWeekTaskBucket(ThisWeekTaskBucket::completedThisWeek)), "completedThisWeek");
    EXPECT_FALSE(fromRawValue<ThisWeekTaskBucket>("ThisWeek"));
    EXPECT_EQ(allCases<ThisWeekTaskBucket>().size(), 5u);
}

} // namespace
