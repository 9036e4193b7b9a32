import QtQuick
import QtTest
import Zelvor
import CalendarGridTest

// The time and month grids over the fixture's crowded week: overlapping meetings side by side
// inside their day's column, slots and cells asking for new events, blocks opening their event,
// and a month row too low for every bar counting the rest.
Item {
    id: window
    width: 764
    height: 700

    Component {
        id: timeGridComponent
        MacCalendarTimeGrid {
            width: window.width
            height: window.height
            page: GridFixture.page
        }
    }
    Component {
        id: monthGridComponent
        MacCalendarMonthGrid {
            width: window.width
            height: 330
            page: GridFixture.page
        }
    }

    TestCase {
        name: "CalendarGrids"
        when: windowShown

        function cleanup() {
            GridFixture.page.closeComposer()
            GridFixture.page.closeEventPanel()
        }

        function test_weekBlocksSitInTheirColumnsSideBySide() {
            GridFixture.page.chooseScope("week")
            const grid = createTemporaryObject(timeGridComponent, window)
            const first = findChild(grid, "calendarBlock." + GridFixture.overlapFirst)
            const second = findChild(grid, "calendarBlock." + GridFixture.overlapSecond)
            verify(first && second)
            const slot = findChild(grid, "calendarTimeGrid.slot.0.9")
            verify(slot)
            // Both start inside Monday's column, after the label column and its gap.
            compare(first.x, slot.x + Theme.metrics.scaled(2))
            verify(second.x > first.x + first.width - 1)
            verify(second.x + second.width <= slot.x + slot.width)
            compare(first.y, 9 * grid.grid.hourHeight)
            // The hour grid opens on 08:00.
            const hours = findChild(grid, "calendarTimeGrid.hours")
            tryCompare(hours, "contentY", Math.min(8 * grid.grid.hourHeight, hours.contentHeight - hours.height))
        }

        function test_slotsAskForEventsAndBlocksOpenThem() {
            GridFixture.page.chooseScope("week")
            const grid = createTemporaryObject(timeGridComponent, window)
            const hours = findChild(grid, "calendarTimeGrid.hours")
            const slot = findChild(grid, "calendarTimeGrid.slot.1.12")
            hours.contentY = 11 * grid.grid.hourHeight
            waitForRendering(grid)
            mouseClick(slot)
            verify(GridFixture.page.composeId.endsWith("-12"))
            GridFixture.page.closeComposer()

            const cell = findChild(grid, "calendarTimeGrid.allDayCell.4")
            mouseClick(cell, cell.width / 2, cell.height - 2)
            verify(GridFixture.page.composeId.endsWith("-default"))
            GridFixture.page.closeComposer()

            hours.contentY = 8 * grid.grid.hourHeight
            waitForRendering(grid)
            const block = findChild(grid, "calendarBlock." + GridFixture.overlapSecond)
            mouseClick(block)
            compare(GridFixture.page.panel, "event")
            compare(GridFixture.page.itemPanel.title, "Client call")
        }

        function test_monthRowTooLowCountsHiddenBars() {
            GridFixture.page.chooseScope("month")
            const grid = createTemporaryObject(monthGridComponent, window)
            // Wednesday, March 11 is in the third row, third column: four bars, fewer lanes.
            const more = findChild(grid, "calendarMonthGrid.more.16")
            verify(more)
            tryVerify(() => more.visible)
            verify(more.Accessible.name.endsWith(" more"))
            mouseClick(more)
            compare(GridFixture.page.scope, "day")
        }
    }
}
