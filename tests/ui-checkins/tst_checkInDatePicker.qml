import QtQuick
import QtTest
import Zelvor
import CheckInsTest

// The day header's calendar over Maya's page: today is the latest day that can be picked, and a
// picked earlier day becomes the page's day, as the page's header wires it.
Item {
    id: window
    width: 640
    height: 520

    Item {
        id: anchor
        x: 40
        y: 20
        width: 24
        height: 24
    }

    Component {
        id: popupComponent
        MacCheckInDatePopup {
            anchorItem: anchor
            selection: PageFixture.page.viewedDay
            latest: PageFixture.page.latestDay
            onPicked: (day) => { PageFixture.page.pickDay(day); close() }
        }
    }

    TestCase {
        name: "CheckInDatePicker"
        when: windowShown

        function init() {
            failOnWarning(/.*/)
            PageFixture.reset()
        }

        function openPopup() {
            const popup = createTemporaryObject(popupComponent, window)
            popup.open()
            tryCompare(popup, "opened", true)
            return popup
        }
        function cell(popup, index) { return findChild(popup.contentItem, "taskMonthCalendar.day." + index) }
        // The cell of the given day of the shown month.
        function cellIndexOf(popup, dayNumber) {
            for (let i = 0; i < 42; ++i) {
                const c = cell(popup, i)
                if (c && c.isInMonth && c.dayNumber === dayNumber)
                    return i
            }
            return -1
        }

        function test_todayIsTheLatestDay() {
            const popup = openPopup()
            const today = PageFixture.page.latestDay.getUTCDate()
            const index = cellIndexOf(popup, today)
            verify(index >= 0)
            verify(cell(popup, index).isSelected, "the page's day is picked when the calendar opens")
            verify(cell(popup, index).enabled)
            verify(!cell(popup, index + 1).enabled, "the day after today")
            verify(!cell(popup, 41).enabled, "the last day shown")
            // A day after today does nothing: the page stays on today.
            const viewed = PageFixture.page.viewedDay.getTime()
            mouseClick(cell(popup, index + 1))
            compare(PageFixture.page.viewedDay.getTime(), viewed)
            verify(popup.opened)
        }

        function test_pickingAnEarlierDayShowsIt() {
            const popup = openPopup()
            const latest = PageFixture.page.latestDay
            const yesterday = new Date(latest.getTime() - 24 * 3600 * 1000)
            if (yesterday.getUTCMonth() !== latest.getUTCMonth())
                mouseClick(findChild(popup.contentItem, "taskMonthCalendar.previous"))
            const earlier = cell(popup, cellIndexOf(popup, yesterday.getUTCDate()))
            verify(earlier.enabled)
            mouseClick(earlier)
            tryCompare(popup, "opened", false)
            compare(PageFixture.page.viewedDay.getTime(), yesterday.getTime())
            verify(PageFixture.page.canGoNext)

            // Reopened, the calendar shows the page's day as picked; picking it again changes nothing.
            const again = openPopup()
            const picked = cellIndexOf(again, yesterday.getUTCDate())
            verify(picked >= 0)
            verify(cell(again, picked).isSelected)
            mouseClick(cell(again, picked))
            compare(PageFixture.page.viewedDay.getTime(), yesterday.getTime())
            verify(again.opened)
        }
    }
}
