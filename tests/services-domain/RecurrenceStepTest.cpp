/*
 * Checks that recurrenceStep maps a recurrence rule to the date step of its frequency, and that
 * RecurrenceStep::addTo advances a date by that step.
 */
#include "services/domain/RecurrenceStep.h"

#include <gtest/gtest.h>

namespace {

struct StepCase {
    const char *rule;
    std::optional<RecurrenceStep> step;
};

class RecurrenceStepTest : public ::testing::TestWithParam<StepCase> { };

TEST_P(RecurrenceStepTest, ReadsTheFirstFrequencyWord)
{
    const StepCase &c = GetParam();
    EXPECT_EQ(recurrenceStep(QString::fromUtf8(c.rule)), c.step) << c.rule;
}

// The cases show the rules. The FREQ key must be upper case, while its value may be any case.
// INTERVAL and COUNT are ignored, and BIWEEKLY is 14 days. The first FREQ wins. The value is read
// as letters, so WEEKLY2 is weekly, while DAILYX, a leading space or a number gives nullopt.
INSTANTIATE_TEST_SUITE_P(Rules, RecurrenceStepTest,
                         ::testing::Values(StepCase{"FREQ=DAILY", RecurrenceStep{.days = 1}},
                                           StepCase{"FREQ=WEEKLY;INTERVAL=2", RecurrenceStep{.days = 7}},
                                           StepCase{"RRULE:FREQ=weekly;INTERVAL=2", RecurrenceStep{.days = 7}},
                                           StepCase{"FREQ=BIWEEKLY;COUNT=4", RecurrenceStep{.days = 14}},
                                           StepCase{"FREQ=MONTHLY;BYMONTHDAY=31", RecurrenceStep{.months = 1}},
                                           StepCase{"FREQ=YEARLY", RecurrenceStep{.years = 1}},
                                           StepCase{"FREQ=WEEKLY2", RecurrenceStep{.days = 7}},
                                           StepCase{"INTERVAL=2;FREQ=DAILY;FREQ=WEEKLY", RecurrenceStep{.days = 1}},
                                           StepCase{"freq=DAILY", std::nullopt}, StepCase{"FREQ=HOURLY", std::nullopt},
                                           StepCase{"FREQ=DAILYX", std::nullopt}, StepCase{"FREQ= DAILY", std::nullopt},
                                           StepCase{"FREQ=1", std::nullopt}, StepCase{"FREQ=", std::nullopt},
                                           StepCase{"WEEKLY", std::nullopt}, StepCase{"", std::nullopt}));

TEST(RecurrenceStepAddition, MonthStepKeepsTheDayWhereTheMonthHasIt)
{
    const RecurrenceStep monthly{.months = 1};
    EXPECT_EQ(monthly.addTo(QDate(2026, 1, 15)), QDate(2026, 2, 15));
    // Month and year steps clamp to the last day of the target month: January 31 plus a month is
    // February 28 in 2026, and February 29, 2028 plus a year is February 28, 2029.
    EXPECT_EQ(monthly.addTo(QDate(2026, 1, 31)), QDate(2026, 2, 28));
    EXPECT_EQ(RecurrenceStep{.years = 1}.addTo(QDate(2028, 2, 29)), QDate(2029, 2, 28));
}

} // namespace
