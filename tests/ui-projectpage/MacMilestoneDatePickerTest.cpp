// The milestone date popover's state: it opens on the milestone's date or today, a picked day
// keeps the draft's time of day, and only "Set" and "Clear" report, each once.
#include "ui/projectpage/MacMilestoneDatePicker.h"
#include "platform/foundation/ManualClock.h"

#include <QtCore/QTimeZone>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

Timestamp pickerAt(int day, int hour, int minute = 0)
{
    return *Timestamp::fromQDateTime(QDateTime(QDate(2026, 5, day), QTime(hour, minute), QTimeZone("Europe/Berlin")));
}

CalendarContext pickerCalendar()
{
    return CalendarContext(QTimeZone("Europe/Berlin"), QLocale(QLocale::English), Qt::Monday,
                           std::make_shared<ManualClock>(pickerAt(4, 16, 20)));
}

} // namespace

TEST(MilestoneDatePickerTest, OnlySetAndClearReportAndEachClosesThePopover)
{
    MacMilestoneDatePicker picker(pickerCalendar());
    QSignalSpy picked(&picker, &MacMilestoneDatePicker::picked);

    // Without a date it opens on now; a day picked at noon keeps the draft's time of day.
    picker.present(QStringLiteral("A"), std::nullopt, false);
    EXPECT_EQ(picker.draft(), pickerAt(4, 16, 20));
    picker.pickDay(pickerAt(9, 12).toQDateTime());
    EXPECT_EQ(picker.draft(), pickerAt(9, 16, 20));
    picker.clear();
    EXPECT_TRUE(picker.isPresented()) << "no Clear without a date to clear";
    picker.set();
    EXPECT_FALSE(picker.isPresented());
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.first().at(0).toString(), QStringLiteral("A"));
    EXPECT_EQ(picked.first().at(1).value<std::optional<Timestamp>>(), pickerAt(9, 16, 20));

    // Reopened on a milestone's date; dismissing reports nothing, and a second opening starts
    // again from the date, not from the discarded draft.
    picker.present(QStringLiteral("B"), pickerAt(20, 9), true);
    picker.pickDay(pickerAt(21, 12).toQDateTime());
    picker.dismiss();
    picker.set();
    EXPECT_EQ(picked.size(), 1);
    picker.present(QStringLiteral("B"), pickerAt(20, 9), true);
    EXPECT_EQ(picker.draft(), pickerAt(20, 9));
    picker.clear();
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(picked.last().at(1).value<std::optional<Timestamp>>(), std::nullopt);
    EXPECT_FALSE(picker.isPresented());
}
