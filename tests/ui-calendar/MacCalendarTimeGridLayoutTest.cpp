#include "ui/calendar/MacCalendarTimeGridLayout.h"

#include "ui/calendar/MacCalendarTimeGridModel.h"
#include "viewmodels-calendar/CalendarRows.h"

#include "services-domain/CalendarFixture.h"

#include <QtTest/QAbstractItemModelTester>

#include <algorithm>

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

struct LaneCase {
    const char *name;
    QList<std::pair<QTime, QTime>> events;
    QList<std::pair<int, int>> lanes; // lane, lane count per event in list order
};

class LaneTest : public ::testing::TestWithParam<LaneCase> { };

TEST_P(LaneTest, OverlappingBlocksStandSideBySide)
{
    const LaneCase &c = GetParam();
    CalendarFixture fixture;
    const QDate day(2026, 3, 10);
    MacCalendarLayout layout;
    const Timestamp start = fixture.calendar.startOfDay(day);
    layout.days = {start};
    for (int index = 0; index < c.events.size(); ++index) {
        MacCalendarOccurrence occurrence = timed(fixture, QDateTime(day, c.events[index].first, fixture.zone),
                                                 QDateTime(day, c.events[index].second, fixture.zone));
        occurrence.entry = event(index + 1, u"x"_s);
        layout.timedByDay[start].append(occurrence);
    }
    const auto blocks = MacCalendarTimeGridLayout::timedBlocks(layout, MacCalendarTimeGridGeometry(1.0, false, 800, 1),
                                                               fixture.calendar);
    ASSERT_EQ(blocks.size(), c.lanes.size());
    for (int index = 0; index < blocks.size(); ++index) {
        EXPECT_EQ(blocks[index].lane, c.lanes[index].first) << index;
        EXPECT_EQ(blocks[index].laneCount, c.lanes[index].second) << index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, LaneTest,
    ::testing::Values(
        LaneCase{"apart", {{QTime(9, 0), QTime(10, 0)}, {QTime(11, 0), QTime(12, 0)}}, {{0, 1}, {0, 1}}},
        LaneCase{"touchingEndToStart", {{QTime(9, 0), QTime(10, 0)}, {QTime(10, 0), QTime(11, 0)}}, {{0, 1}, {0, 1}}},
        LaneCase{"sameTimes", {{QTime(9, 0), QTime(10, 0)}, {QTime(9, 0), QTime(10, 0)}}, {{0, 2}, {1, 2}}},
        // The third starts after the first ended: it takes the first's lane, in a group of two.
        LaneCase{"chain",
                 {{QTime(9, 0), QTime(10, 0)}, {QTime(9, 30), QTime(11, 0)}, {QTime(10, 0), QTime(10, 30)}},
                 {{0, 2}, {1, 2}, {0, 2}}},
        LaneCase{"threeAtOnceThenAlone",
                 {{QTime(9, 0), QTime(12, 0)},
                  {QTime(9, 0), QTime(10, 0)},
                  {QTime(9, 30), QTime(10, 30)},
                  {QTime(13, 0), QTime(14, 0)}},
                 {{0, 3}, {1, 3}, {2, 3}, {0, 1}}},
        // Ten minutes are drawn as half an hour, so the next block that starts in that half hour
        // stands beside it rather than under it.
        LaneCase{"shortDrawnLonger", {{QTime(9, 0), QTime(9, 10)}, {QTime(9, 15), QTime(9, 45)}}, {{0, 2}, {1, 2}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TimeGridLanes, LanesDivideTheColumnAndSpansJoinLanes)
{
    using MacCalendarTimeGridLayout::LaneFrame;
    struct Case {
        const char *name;
        int lane;
        int laneSpan;
        int laneCount;
        double columnWidth;
        LaneFrame frame;
    };
    for (const Case &c : {
             Case{"alone", 0, 1, 1, 100, {0, 100}},
             Case{"secondOfTwo", 1, 1, 2, 100, {50, 50}},
             Case{"lastOfFour", 3, 1, 4, 100, {75, 25}},
             Case{"twoOfThree", 1, 2, 3, 120, {40, 80}},
             Case{"spanBeyondTheLastLaneEndsAtTheEdge", 2, 5, 4, 100, {50, 50}},
             Case{"laneBeyondCountStaysInColumn", 5, 1, 4, 100, {75, 25}},
             Case{"noWidth", 0, 1, 2, 0, {0, 0}},
         }) {
        const LaneFrame frame = MacCalendarTimeGridLayout::laneFrame(c.lane, c.laneSpan, c.laneCount, c.columnWidth);
        EXPECT_DOUBLE_EQ(frame.x, c.frame.x) << c.name;
        EXPECT_DOUBLE_EQ(frame.width, c.frame.width) << c.name;
    }
}

// The frames the week grid draws, in a week of columns 100 wide (a small window): overlapping
// blocks divide their day's whole column side by side, each keeps its own times, and a block
// stretches over the lanes to its right that are free beside it. Frames are in the hour grid,
// after the gutter of 64, inset 2 on each side.
struct FrameCase {
    const char *name;
    QList<std::pair<QTime, QTime>> events;
    QList<QRectF> frames; // per event in list order
};

class FrameTest : public ::testing::TestWithParam<FrameCase> { };

TEST_P(FrameTest, OverlappingBlocksShareTheWholeColumn)
{
    const FrameCase &c = GetParam();
    CalendarFixture fixture;
    const QDate monday(2026, 3, 9);
    MacCalendarLayout layout;
    for (int d = 0; d < 7; ++d)
        layout.days.append(fixture.calendar.startOfDay(monday.addDays(d)));
    for (int index = 0; index < c.events.size(); ++index) {
        MacCalendarOccurrence occurrence = timed(fixture, QDateTime(monday, c.events[index].first, fixture.zone),
                                                 QDateTime(monday, c.events[index].second, fixture.zone));
        occurrence.entry = event(index + 1, u"x"_s);
        layout.timedByDay[layout.days[0]].append(occurrence);
    }
    MacCalendarTimeGridModel model;
    model.setWidth(64 + 7 * 100);
    model.setLayout(layout, layout.days[0], false, fixture.calendar);

    ASSERT_EQ(model.blocks()->rowCount(), c.frames.size());
    for (int row = 0; row < c.frames.size(); ++row) {
        const QModelIndex block = model.blocks()->index(row);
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

constexpr double third = 100.0 / 3;

INSTANTIATE_TEST_SUITE_P(
    Columns, FrameTest,
    ::testing::Values(FrameCase{"aloneTakesTheColumn", {{QTime(9, 0), QTime(10, 0)}}, {QRectF(66, 504, 96, 56)}},
                      FrameCase{"sameTimesShareItInHalves",
                                {{QTime(9, 0), QTime(10, 0)}, {QTime(9, 0), QTime(10, 0)}},
                                {QRectF(66, 504, 46, 56), QRectF(116, 504, 46, 56)}},
                      // A crowded morning: a long critique, a short standup (drawn as half an hour) and a call
                      // that start together, then a review once the call ends, which takes the call's lane too.
                      FrameCase{"crowdedMorningInThirds",
                                {{QTime(9, 0), QTime(10, 30)},
                                 {QTime(9, 30), QTime(9, 45)},
                                 {QTime(9, 30), QTime(10, 0)},
                                 {QTime(10, 0), QTime(11, 0)}},
                                {QRectF(66, 504, third - 4, 84), QRectF(66 + third, 532, third - 4, 28),
                                 QRectF(66 + 2 * third, 532, third - 4, 28),
                                 QRectF(66 + third, 560, 2 * third - 4, 56)}},
                      // The late block finds the first lane free but the third taken beside it: it stretches
                      // over the second lane only.
                      FrameCase{"spreadsUpToTheNextTakenLane",
                                {{QTime(9, 0), QTime(10, 0)},
                                 {QTime(9, 0), QTime(10, 0)},
                                 {QTime(9, 30), QTime(10, 30)},
                                 {QTime(10, 0), QTime(11, 0)}},
                                {QRectF(66, 504, third - 4, 56), QRectF(66 + third, 504, third - 4, 56),
                                 QRectF(66 + 2 * third, 532, third - 4, 56), QRectF(66, 560, 2 * third - 4, 56)}}),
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
