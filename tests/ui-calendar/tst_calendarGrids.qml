import QtQuick
import QtTest
import Zelvor
import CalendarGridTest

// The time and month grids over the fixture's crowded week: overlapping meetings stacked in
// their day's column, slots and cells asking for new events, blocks opening their event,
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
            GridFixture.page.closeTaskPanel()
        }

        // The window gives each day a column of 100. Two meetings that overlap both keep it whole,
        // the later one over the earlier from its own start: where both lie, the later one takes
        // the click and the hover, and the earlier one still answers above it.
        function test_weekBlocksOverlapAtTheColumnsFullWidth() {
            GridFixture.page.chooseScope("week")
            const grid = createTemporaryObject(timeGridComponent, window)
            const first = findChild(grid, "calendarBlock." + GridFixture.overlapFirst)
            const second = findChild(grid, "calendarBlock." + GridFixture.overlapSecond)
            verify(first && second)
            const monday = findChild(grid, "calendarTimeGrid.column.0")
            verify(monday)
            const inset = Theme.metrics.scaled(2)
            // Both span Monday's column, after the label column and its gap.
            for (const block of [first, second]) {
                compare(block.x, monday.x + inset)
                fuzzyCompare(block.width, monday.width - 2 * inset, 0.01)
            }
            compare(first.y, 9 * grid.grid.hourHeight)
            compare(second.y, 9.5 * grid.grid.hourHeight)
            // The hour grid opens on 08:00 with the label of 08:00 whole below its top edge.
            const hours = findChild(grid, "calendarTimeGrid.hours")
            tryCompare(hours, "contentY", 8 * grid.grid.hourHeight - grid.grid.hoursTopInset)
            const eight = findChild(grid, "mac-calendar-hour-8")
            const label = eight.children[0]
            verify(label.mapToItem(hours, 0, 0).y >= 0)

            waitForRendering(grid)
            const overlapY = second.y - first.y + second.height / 2
            mouseClick(first, first.width / 2, 4)
            compare(GridFixture.page.itemPanel.title, "Design critique")
            mouseClick(first, first.width / 2, overlapY)
            compare(GridFixture.page.itemPanel.title, "Client call")
            mouseMove(first, first.width / 2, overlapY + 1)
            tryVerify(() => toolTipOf(second).wanted)
            verify(!toolTipOf(first).wanted)
        }

        function toolTipOf(block) {
            for (let index = 0; index < block.children.length; ++index) {
                if (block.children[index].wanted !== undefined)
                    return block.children[index]
            }
            return null
        }

        // The week's and the day's hours have different heights: a switch between them keeps the
        // time of day at the top of the hour grid, not its scroll in pixels.
        function test_scopeSwitchKeepsTheTimeOfDayAtTheTop() {
            GridFixture.page.chooseScope("week")
            const grid = createTemporaryObject(timeGridComponent, window)
            const hours = findChild(grid, "calendarTimeGrid.hours")
            tryCompare(hours, "contentY", grid.grid.contentYAt(8))
            hours.contentY = grid.grid.contentYAt(11.5)
            const weekHourHeight = grid.grid.hourHeight

            GridFixture.page.chooseScope("day")
            verify(grid.grid.hourHeight > weekHourHeight)
            tryVerify(() => Math.abs(grid.grid.timeOfDayAt(hours.contentY) - 11.5) < 0.001)
            compare(hours.contentY, grid.grid.contentYAt(11.5))

            GridFixture.page.chooseScope("week")
            compare(grid.grid.hourHeight, weekHourHeight)
            tryVerify(() => Math.abs(grid.grid.timeOfDayAt(hours.contentY) - 11.5) < 0.001)
        }

        function test_slotsAskForEventsAndBlocksOpenThem() {
            GridFixture.page.chooseScope("week")
            const grid = createTemporaryObject(timeGridComponent, window)
            const hours = findChild(grid, "calendarTimeGrid.hours")
            const tuesday = findChild(grid, "calendarTimeGrid.column.1")
            hours.contentY = 11 * grid.grid.hourHeight
            waitForRendering(grid)
            mouseClick(tuesday, tuesday.width / 2, 12.5 * grid.grid.hourHeight)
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
            compare(GridFixture.page.composeId, "")
        }

        // A task's entry opens the task panel in place of an open event's, with the task's project
        // under the sidebar section that lists it; opening the event again takes the task away.
        function test_taskEntryOpensItsTask() {
            GridFixture.page.chooseScope("week")
            const grid = createTemporaryObject(timeGridComponent, window)
            const hours = findChild(grid, "calendarTimeGrid.hours")
            hours.contentY = 8 * grid.grid.hourHeight
            waitForRendering(grid)
            const block = findChild(grid, "calendarBlock." + GridFixture.overlapFirst)
            mouseClick(block)
            compare(GridFixture.page.panel, "event")

            const entry = findChild(grid, "calendarEntry." + GridFixture.dueTask)
            verify(entry)
            mouseClick(entry)
            compare(GridFixture.page.panel, "task")
            compare(GridFixture.page.focusedTaskId, GridFixture.dueTaskId)
            compare(GridFixture.page.taskTitle, "Send the launch checklist")
            compare(GridFixture.page.taskProjectName, "Website Relaunch")
            compare(GridFixture.page.taskContextTitle, "Launches")
            compare(GridFixture.page.taskProjectLineLabel, "Section Launches, Project Website Relaunch")
            compare(GridFixture.page.composeId, "")

            mouseClick(block)
            compare(GridFixture.page.panel, "event")
            compare(GridFixture.page.focusedTaskId, "")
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
