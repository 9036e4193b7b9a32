/*
 * Checks the month grid's geometry and its day-cell model. Lane capacity depends on row height and
 * scale; bars in lanes past the capacity are counted per day; and bar frames reach the row edge on
 * sides where a bar continues. The model test swaps the layout for another month while holding a
 * persistent index, to show that cells are updated in place rather than rebuilt.
 */
#include "ui/calendar/MacCalendarMonthGridLayout.h"

#include "ui/calendar/MacCalendarMonthGridModel.h"
#include "viewmodels-calendar/CalendarRows.h"

#include "services-domain/CalendarFixture.h"

#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace CalendarRows;
using namespace Qt::StringLiterals;
namespace Grid = MacCalendarMonthGridLayout;

namespace {

// Builds a bar for event n from column start to column end, inclusive, in the given lane, with
// continuation flags that default to false.
MacCalendarSpan span(int n, int start, int end, int lane, bool before = false, bool after = false)
{
    MacCalendarSpan s;
    s.occurrence.entry = event(n, u"2026-03-10"_s);
    s.startColumn = start;
    s.endColumn = end;
    s.lane = lane;
    s.continuesBefore = before;
    s.continuesAfter = after;
    return s;
}

TEST(MonthGridLayout, LaneCapacityFollowsRowHeightAndScale)
{
    struct Case {
        double rowHeight;
        double scale;
        int lanes;
    };
    // At scale 1 the first lane fits at 57 points and each further lane needs 20 more. So 77 fits
    // two lanes, 117 would fit four and therefore 120 does, and anything below 57 fits none.
    for (const Case &c : {Case{56.9, 1.0, 0}, Case{57, 1.0, 1}, Case{76.9, 1.0, 1}, Case{77, 1.0, 2}, Case{100, 1.0, 3},
                          Case{120, 1.0, 4}, Case{30, 1.0, 0}, Case{0, 1.0, 0},
                          // 27.5 header, 17.5 overflow, 20.5 lanes, 2.5 gaps.
                          Case{100, 1.15, 2}})
        EXPECT_EQ(Grid::laneCapacity(c.rowHeight, c.scale), c.lanes) << c.rowHeight << " at " << c.scale;
    // The row height is the grid height divided by the number of rows. Zero rows give the whole
    // height instead of a division by zero.
    EXPECT_DOUBLE_EQ(Grid::rowHeight(600, 6), 100);
    EXPECT_DOUBLE_EQ(Grid::rowHeight(600, 0), 600);
}

TEST(MonthGridLayout, HiddenBarsCountOncePerDayTheyCover)
{
    // With capacity 3, lanes 0 to 2 are shown and the bars in lanes 3 and 4 are hidden. Each
    // hidden bar is counted on every column it covers, so column 3 holds bars 3 and 5 and counts
    // 2.
    const QList<MacCalendarSpan> row{span(1, 0, 6, 0), span(2, 1, 3, 2), span(3, 2, 4, 3), span(4, 4, 6, 3),
                                     span(5, 3, 3, 4)};
    EXPECT_EQ(Grid::hiddenCounts(row, 3), (QList<int>{0, 0, 1, 2, 2, 1, 1}));
    // A row too low for one lane hides every bar.
    EXPECT_EQ(Grid::hiddenCounts(row, 0), (QList<int>{1, 2, 3, 4, 3, 2, 2}));
    EXPECT_EQ(Grid::overflowText(3), u"3 more"_s);
}

TEST(MonthGridLayout, BarsRunToTheRowEdgeWhereTheyContinue)
{
    struct Case {
        MacCalendarSpan span;
        Grid::BarFrame frame;
    };
    for (const Case &c :
         {Case{span(1, 0, 2, 0), {0, 0, 300, 18, 2, 2}}, Case{span(1, 0, 4, 1, true, false), {0, 20, 500, 18, 0, 2}},
          Case{span(1, 5, 6, 2, false, true), {500, 40, 200, 18, 2, 0}},
          Case{span(1, 0, 6, 0, true, true), {0, 0, 700, 18, 0, 0}}})
        EXPECT_EQ(Grid::barFrame(c.span, 100, 1.0), c.frame) << c.span.startColumn << "-" << c.span.endColumn;
}

// Another month changes the day cells' values in place: the view keeps its cell items, and the
// today mark and the shading outside the month move with the dates.
TEST(MonthGridModel, CellsChangeInPlaceAcrossMonths)
{
    using Cells = MacCalendarMonthCellListModel;
    CalendarFixture fixture;
    // Builds five weeks of local day starts from the given Monday, filling both the per-week lists
    // and the flat day list, plus five month weeks.
    const auto fiveWeeksFrom = [&](QDate monday) {
        MacCalendarLayout layout;
        for (int w = 0; w < 5; ++w) {
            QList<Timestamp> week;
            for (int d = 0; d < 7; ++d)
                week.append(fixture.calendar.startOfDay(monday.addDays(7 * w + d)));
            layout.weeks.append(week);
            layout.days += week;
        }
        layout.monthWeeks.resize(5);
        return layout;
    };
    MacCalendarMonthGridModel model;
    // The tester checks that the cell model's signals match the changes it makes.
    QAbstractItemModelTester tester(model.cells());
    // A width of 700 gives seven columns of 100 points each.
    model.setWidth(700);
    model.setHeight(500);
    const MacCalendarLayout march = fiveWeeksFrom(QDate(2026, 2, 23));
    // The second argument is the third week's Monday and stands for the shown month, and the third
    // is today. Cell 16 is the third week's third column, so it is today and sits at x = 2×100.
    model.setLayout(march, march.days[14], march.days[16], fixture.calendar);
    ASSERT_EQ(model.cells()->rowCount(), 35);
    // A model reset or a row removal would invalidate this persistent index. Its staying valid at
    // row 16 after the swap shows the values changed in place.
    const QPersistentModelIndex held(model.cells()->index(16));
    EXPECT_EQ(held.data(Cells::dayNumberRole).toString(), u"11"_s);
    EXPECT_TRUE(held.data(Cells::isTodayRole).toBool());
    EXPECT_TRUE(held.data(Cells::inMonthRole).toBool());
    EXPECT_DOUBLE_EQ(held.data(Cells::xRole).toDouble(), 200);
    EXPECT_FALSE(model.cells()->index(0).data(Cells::inMonthRole).toBool());

    const MacCalendarLayout april = fiveWeeksFrom(QDate(2026, 3, 30));
    // Today stays the earlier layout's day, so no cell of the new layout is marked as today.
    model.setLayout(april, april.days[14], march.days[16], fixture.calendar);
    ASSERT_TRUE(held.isValid());
    EXPECT_EQ(held.row(), 16);
    EXPECT_EQ(held.data(Cells::dayNumberRole).toString(), u"15"_s);
    EXPECT_FALSE(held.data(Cells::isTodayRole).toBool());
    EXPECT_FALSE(model.cells()->index(0).data(Cells::inMonthRole).toBool());
    // Cell 0 falls before the new month and cell 2 inside it, so the out-of-month shading moved
    // with the dates.
    EXPECT_TRUE(model.cells()->index(2).data(Cells::inMonthRole).toBool());
}

} // namespace
