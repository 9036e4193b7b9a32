/*
 * Tests the quick-add composer's due-date editor against a clock the test sets and a Berlin
 * calendar. Each case calls openAt to build a fresh composer for its moment, drives a choice
 * through the view, then reads the stored date back as Berlin wall time through due() and compares
 * it with the day the field shows.
 */
#include "ui-quickadd/QuickAddComposerFixture.h"

#include "platform/foundation/ManualClock.h"

using zelvor::testing::DemoBackend;

namespace {

const QTimeZone berlin("Europe/Berlin");

QDateTime inBerlin(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), berlin);
}

// The due editor of a general composer whose calendar is Berlin's, at a moment the test sets.
class QuickAddDueEditorTest : public QuickAddComposerFixture {
protected:
    void openAt(const QDateTime &now)
    {
        // A new clock on every call, so each case of a loop starts from its own moment; the
        // calendar lambda below holds its own copy of this pointer.
        clock = std::make_shared<ManualClock>(*Timestamp::fromQDateTime(now));
        MacQuickAddView::Parts parts;
        parts.userId = DemoBackend::maya;
        parts.model = makeQuickAddViewModel(*store, parts.userId, std::nullopt, services());
        parts.store = store;
        parts.calendar = [clock = clock] {
            return CalendarContext(berlin, QLocale(QLocale::English), Qt::Monday, clock);
        };
        composer = std::make_unique<MacQuickAddView>(std::move(parts));
    }

    std::optional<QDateTime> due() const
    {
        const std::optional<Timestamp> date = composer->model().dueDate();
        // Converts the stored instant to Berlin time, so a noon due date reads back as 12:00 on
        // either side of a clock change.
        return date ? std::optional(date->toQDateTime(berlin)) : std::nullopt;
    }

    std::shared_ptr<ManualClock> clock;
};

// Every way of choosing a day stores that day's noon, whatever the time of the choice.
TEST_F(QuickAddDueEditorTest, EveryChoiceStoresNoonOfItsDay)
{
    struct Case {
        const char *name;
        QDateTime now;
        std::function<void(MacQuickAddView &)> choose;
        QDateTime expected;
    };
    const QList<Case> cases{
        {"today late in the evening", inBerlin(2026, 3, 10, 23, 30), [](MacQuickAddView &v) { v.setDueToday(); },
         inBerlin(2026, 3, 10, 12, 0)},
        {"tomorrow on a month's last day", inBerlin(2026, 1, 31, 8, 15), [](MacQuickAddView &v) { v.setDueTomorrow(); },
         inBerlin(2026, 2, 1, 12, 0)},
        {"a day of the calendar", inBerlin(2026, 3, 10, 6, 0),
         [](MacQuickAddView &v) { v.pickDueDay(QDate(2026, 4, 2)); }, inBerlin(2026, 4, 2, 12, 0)},
        {"the calendar's day across the spring clock change", inBerlin(2026, 3, 10, 6, 0),
         [](MacQuickAddView &v) { v.pickDueDay(QDate(2026, 3, 29)); }, inBerlin(2026, 3, 29, 12, 0)},
    };
    // Worked example: choosing today at 23:30 must still give 12:00 of that same day, not the
    // next, and tomorrow chosen on a month's last day must roll into the next month.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openAt(c.now);
        c.choose(*composer);
        ASSERT_TRUE(due());
        EXPECT_EQ(*due(), c.expected);
        EXPECT_EQ(composer->dueFieldDay(), c.expected.date());
    }
}

// Without a due date the field shows today without setting it; Clear drops the date and the repeat.
TEST_F(QuickAddDueEditorTest, TheFieldShowsTodayUntilADayIsChosenAndClearDropsTheRepeat)
{
    openAt(inBerlin(2026, 3, 10, 9, 0));
    EXPECT_EQ(composer->dueFieldDay(), QDate(2026, 3, 10));
    EXPECT_EQ(composer->dueFieldText(), QStringLiteral("Mar 10, 2026"));
    EXPECT_FALSE(composer->dueSet());
    EXPECT_FALSE(composer->repeatEnabled());

    // Counts emissions of changed, so the pick can be checked to notify listeners.
    QSignalSpy changed(composer.get(), &MacQuickAddView::changed);
    composer->pickDueDay(QDate(2026, 3, 10));
    EXPECT_TRUE(composer->dueSet()) << "picking the day the field shows sets it";
    EXPECT_GE(changed.count(), 1);
    composer->pickDueDay(QDate());
    EXPECT_EQ(*due(), inBerlin(2026, 3, 10, 12, 0)) << "an invalid day changes nothing";

    composer->setRepeat(QStringLiteral("weekly"));
    ASSERT_TRUE(composer->repeatSet());
    // Clearing removes the weekly repeat set just before and disables repeating, while the field
    // falls back to showing today and the label to Due.
    composer->clearDue();
    EXPECT_FALSE(composer->dueSet());
    EXPECT_FALSE(composer->repeatSet());
    EXPECT_FALSE(composer->repeatEnabled());
    EXPECT_EQ(composer->dueLabel(), QStringLiteral("Due"));
    EXPECT_EQ(composer->dueFieldDay(), QDate(2026, 3, 10));
}

} // namespace
