#include "ui/calendar/MacCalendarTimeGridLayout.h"

#include "ui/calendar/MacCalendarTimeGridModel.h"
#include "viewmodels-calendar/CalendarRows.h"

#include "services-domain/CalendarFixture.h"

#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace CalendarRows;
using namespace Qt::StringLiterals;

namespace {

MacCalendarOccurrence timed(const CalendarFixture &fixture, QDateTime start, std::optional<QDateTime> end)
{
    MacCalendarOccurrence occurrence;
    occurrence.entry = event(1, u"x"_s);
    occurrence.start = *Timestamp::fromQDateTime(start);
    if (end)
        occurrence.end = *Timestamp::fromQDateTime(*end);
    occurrence.day = fixture.calendar.startOfDay(occurrence.start);
    return occurrence;
}

struct PlacementCase {
    const char *name;
    bool isDayScope;
    double scale;
    QTime start;
    std::optional<QTime> end; // on the same day
    int endDayOffset = 0;
    double top;
    double height;
    bool secondLine;
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> { };

TEST_P(PlacementTest, PlacesBlockByWallClockWithMinimums)
{
    const PlacementCase &c = GetParam();
    CalendarFixture fixture;
    const QDate day(2026, 3, 10);
    std::optional<QDateTime> end;
    if (c.end)
        end = QDateTime(day.addDays(c.endDayOffset), *c.end, fixture.zone);
    const MacCalendarOccurrence occurrence = timed(fixture, QDateTime(day, c.start, fixture.zone), end);
    const MacCalendarTimeGridGeometry geometry(c.scale, c.isDayScope, 800, 7);

    const auto placement =
        MacCalendarTimeGridLayout::placeBlock(occurrence, fixture.calendar.startOfDay(day), geometry, fixture.calendar);

    EXPECT_DOUBLE_EQ(placement.top, c.top);
    EXPECT_DOUBLE_EQ(placement.height, c.height);
    MacCalendarTimedBlock block{.occurrence = occurrence, .top = placement.top, .height = placement.height};
    EXPECT_EQ(block.showsSecondLine(), c.secondLine);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, PlacementTest,
    ::testing::Values(PlacementCase{"tenMinutesDrawnAsHalfHour", false, 1.0, QTime(9, 0), QTime(9, 10), 0, 504, 28,
                                    false},
                      PlacementCase{"threeQuarters", false, 1.0, QTime(9, 0), QTime(9, 45), 0, 504, 42, true},
                      PlacementCase{"dayScopeHalfHour", true, 1.0, QTime(9, 0), QTime(9, 30), 0, 576, 32, true},
                      PlacementCase{"dayScopeTenMinutes", true, 1.0, QTime(9, 0), QTime(9, 10), 0, 576, 32, true},
                      // 30 minutes at 64.5 per hour is 32.25: over the unscaled threshold of 30.
                      PlacementCase{"scaledHalfHour", false, 1.15, QTime(9, 0), QTime(9, 30), 0, 9 * 64.5, 32.25, true},
                      PlacementCase{"secondsCountOnlyInLength", false, 1.0, QTime(14, 30, 45), QTime(15, 30, 45), 0,
                                    14.5 * 56, 56, true},
                      PlacementCase{"noEndIsAnHour", false, 1.0, QTime(10, 0), std::nullopt, 0, 560, 56, true},
                      PlacementCase{"endOnLaterDayClippedToLastSecond", false, 1.0, QTime(22, 0), QTime(2, 0), 1,
                                    22 * 56, (2 * 60 - 1.0 / 60) / 60 * 56, true},
                      PlacementCase{"endBeforeStartIsAnHour", false, 1.0, QTime(10, 0), QTime(9, 0), 0, 560, 56, true}),
    [](const auto &info) { return std::string(info.param.name); });

// On the days clocks change, a block spans the hour rows its times name: the grid always has 24
// rows, so elapsed time would draw it an hour short or long.
TEST(TimeGridDaylightSaving, BlocksSpanTheRowsTheirTimesNameInTwoZones)
{
    struct Case {
        QByteArray zone;
        QDate day;
        QTime start;
        QTime end;
        double hours;
    };
    for (const Case &c : {Case{"Europe/Berlin", QDate(2026, 3, 29), QTime(1, 0), QTime(4, 0), 3},
                          Case{"America/New_York", QDate(2026, 11, 1), QTime(0, 0), QTime(3, 0), 3},
                          Case{"America/New_York", QDate(2026, 3, 8), QTime(1, 30), QTime(3, 30), 2}}) {
        CalendarFixture fixture(c.zone);
        const MacCalendarTimeGridGeometry geometry(1.0, false, 800, 7);
        const MacCalendarOccurrence occurrence =
            timed(fixture, QDateTime(c.day, c.start, fixture.zone), QDateTime(c.day, c.end, fixture.zone));
        const auto placement = MacCalendarTimeGridLayout::placeBlock(occurrence, fixture.calendar.startOfDay(c.day),
                                                                     geometry, fixture.calendar);
        EXPECT_DOUBLE_EQ(placement.top, (c.start.hour() + c.start.minute() / 60.0) * 56) << c.zone.constData();
        EXPECT_DOUBLE_EQ(placement.height, c.hours * 56) << c.zone.constData() << " " << c.day.toString().toStdString();
    }
}

// The frames the week grid draws, in a week of columns 100 wide (a small window), after the
// gutter of 64 and inset 2 on each side. Overlapping blocks are not put side by side: each keeps
// its day's whole column and its own times, and the rows keep the day's list order, which is the
// order the grid stacks them in, so a later block lies over an earlier one and takes the clicks.
struct FrameCase {
    const char *name;
    QList<std::pair<QTime, QTime>> events;
    QList<QRectF> frames; // per event in list order
};

class FrameTest : public ::testing::TestWithParam<FrameCase> { };

TEST_P(FrameTest, OverlappingBlocksKeepTheWholeColumnInListOrder)
{
    const FrameCase &c = GetParam();
    CalendarFixture fixture;
    const QDate monday(2026, 3, 9);
    MacCalendarLayout layout;
    for (int d = 0; d < 7; ++d)
        layout.days.append(fixture.calendar.startOfDay(monday.addDays(d)));
    QStringList listOrder;
    for (int index = 0; index < c.events.size(); ++index) {
        MacCalendarOccurrence occurrence = timed(fixture, QDateTime(monday, c.events[index].first, fixture.zone),
                                                 QDateTime(monday, c.events[index].second, fixture.zone));
        // Ids that sort against the list, so the rows follow the list and not the ids.
        occurrence.entry = event(c.events.size() - index, u"x"_s);
        listOrder.append(occurrence.id());
        layout.timedByDay[layout.days[0]].append(occurrence);
    }
    MacCalendarTimeGridModel model;
    model.setWidth(64 + 7 * 100);
    model.setLayout(layout, layout.days[0], false, fixture.calendar);

    ASSERT_EQ(model.blocks()->rowCount(), c.frames.size());
    for (int row = 0; row < c.frames.size(); ++row) {
        const QModelIndex block = model.blocks()->index(row);
        EXPECT_EQ(block.data(MacCalendarGridItemListModel::occurrenceIdRole).toString(), listOrder[row]) << row;
        const QRectF frame(block.data(MacCalendarGridItemListModel::xRole).toDouble(),
                           block.data(MacCalendarGridItemListModel::yRole).toDouble(),
                           block.data(MacCalendarGridItemListModel::widthRole).toDouble(),
                           block.data(MacCalendarGridItemListModel::heightRole).toDouble());
        EXPECT_NEAR(frame.x(), c.frames[row].x(), 1e-9) << row;
        EXPECT_NEAR(frame.y(), c.frames[row].y(), 1e-9) << row;
        EXPECT_NEAR(frame.width(), c.frames[row].width(), 1e-9) << row;
        EXPECT_NEAR(frame.height(), c.frames[row].height(), 1e-9) << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, FrameTest,
    ::testing::Values(FrameCase{"aloneTakesTheColumn", {{QTime(9, 0), QTime(10, 0)}}, {QRectF(66, 504, 96, 56)}},
                      FrameCase{"sameTimesCoverEachOther",
                                {{QTime(9, 0), QTime(10, 0)}, {QTime(9, 0), QTime(10, 0)}},
                                {QRectF(66, 504, 96, 56), QRectF(66, 504, 96, 56)}},
                      // A crowded morning: a long critique, a call inside it, then a review as the call
                      // ends, each over the one before from its own start.
                      FrameCase{
                          "crowdedMorningStacksByTime",
                          {{QTime(9, 0), QTime(10, 30)}, {QTime(9, 30), QTime(10, 0)}, {QTime(10, 0), QTime(11, 0)}},
                          {QRectF(66, 504, 96, 84), QRectF(66, 532, 96, 28), QRectF(66, 560, 96, 56)}},
                      // Ten minutes are drawn as half an hour: the next block starts inside it, over it.
                      FrameCase{"shortDrawnLongerIsOverlapped",
                                {{QTime(9, 0), QTime(9, 10)}, {QTime(9, 15), QTime(9, 45)}},
                                {QRectF(66, 504, 96, 28), QRectF(66, 518, 96, 28)}}),
    [](const auto &info) { return std::string(info.param.name); });

// Headers, all-day cells, hour slots and timed blocks all start after the label column and its
// gap, so a block sits inside its own day's column.
TEST(TimeGridModel, BlocksChipsAndHeadersShareTheDayColumns)
{
    CalendarFixture fixture;
    const QDate monday(2026, 3, 9);
    MacCalendarLayout layout;
    for (int d = 0; d < 7; ++d)
        layout.days.append(fixture.calendar.startOfDay(monday.addDays(d)));
    MacCalendarOccurrence meeting = timed(fixture, QDateTime(monday.addDays(2), QTime(10, 0), fixture.zone),
                                          QDateTime(monday.addDays(2), QTime(11, 0), fixture.zone));
    layout.timedByDay[layout.days[2]] = {meeting};
    MacCalendarOccurrence offsite;
    offsite.entry = event(2, u"2026-03-11"_s, u"2026-03-12"_s, std::nullopt, std::nullopt, true);
    offsite.start = layout.days[2];
    offsite.day = layout.days[2];
    layout.allDayByDay[layout.days[2]] = {offsite};

    MacCalendarTimeGridModel model;
    QAbstractItemModelTester blockTester(model.blocks());
    model.setWidth(64 + 7 * 100);
    model.setLayout(layout, layout.days[0], false, fixture.calendar);

    EXPECT_DOUBLE_EQ(model.gutter(), 64);
    EXPECT_DOUBLE_EQ(model.columnWidth(), 100);
    EXPECT_DOUBLE_EQ(model.dayHeaders()[2].toMap().value(u"x"_s).toDouble(), 264);
    ASSERT_EQ(model.blocks()->rowCount(), 1);
    const QModelIndex block = model.blocks()->index(0);
    EXPECT_DOUBLE_EQ(block.data(MacCalendarGridItemListModel::xRole).toDouble(), 264 + 2);
    EXPECT_DOUBLE_EQ(block.data(MacCalendarGridItemListModel::widthRole).toDouble(), 96);
    EXPECT_DOUBLE_EQ(block.data(MacCalendarGridItemListModel::yRole).toDouble(), 560);
    ASSERT_EQ(model.chips()->rowCount(), 1);
    EXPECT_DOUBLE_EQ(model.chips()->index(0).data(MacCalendarGridItemListModel::xRole).toDouble(), 264 + 2);
    EXPECT_EQ(model.hourLabels().first(), QString());
    EXPECT_FALSE(model.hourLabels()[13].isEmpty());

    // A wider view moves the same block in place: one row changed, none replaced.
    QPersistentModelIndex held(block);
    model.setWidth(64 + 7 * 200);
    EXPECT_TRUE(held.isValid());
    EXPECT_DOUBLE_EQ(held.data(MacCalendarGridItemListModel::xRole).toDouble(), 64 + 2 * 200 + 2);
}

TEST(TimeGridModel, AllDayRowGrowsWithItsFullestCell)
{
    CalendarFixture fixture;
    MacCalendarLayout layout;
    layout.days = {fixture.calendar.startOfDay(QDate(2026, 3, 9)), fixture.calendar.startOfDay(QDate(2026, 3, 10))};
    const MacCalendarTimeGridGeometry geometry(1.0, false, 800, 2);
    EXPECT_DOUBLE_EQ(MacCalendarTimeGridLayout::allDayRowHeight(layout, geometry), 28);
    for (int n = 0; n < 3; ++n) {
        MacCalendarOccurrence occurrence;
        occurrence.entry = event(n + 1, u"2026-03-10"_s, std::nullopt, std::nullopt, std::nullopt, true);
        layout.allDayByDay[layout.days[1]].append(occurrence);
    }
    // Three chips of 18 with gaps of 1, and the cell's padding of 2 above and below.
    EXPECT_DOUBLE_EQ(MacCalendarTimeGridLayout::allDayRowHeight(layout, geometry), 3 * 18 + 2 + 4);
}

} // namespace
