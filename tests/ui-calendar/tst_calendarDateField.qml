import QtQuick
import QtTest
import QtQuick.Controls
import Zelvor

// The composer's end date: its month calendar shows the days before the start disabled, so a
// user sees where the range begins; a click on one of them picks nothing, the start day itself
// and the days after it can be picked. Each opening shows the month of the field's day.
Item {
    id: window
    width: 400
    height: 500

    Component {
        id: fieldComponent
        MacCalendarDateField {
            label: "Ends"
            dayText: "Mar 18, 2026"
            day: new Date(2026, 2, 18, 12)
            minimumDay: new Date(2026, 2, 12, 12)
        }
    }
    Component {
        id: spyComponent
        SignalSpy { signalName: "picked" }
    }

    TestCase {
        name: "CalendarDateField"
        when: windowShown

        // The cell of a day of March in the open month calendar.
        function marchCell(overlay, dayNumber) {
            for (let position = 0; position < 42; ++position) {
                const cell = findChild(overlay, "taskMonthCalendar.day." + position)
                if (cell && cell.isInMonth && cell.dayNumber === dayNumber)
                    return cell
            }
            return null
        }

        function test_daysBeforeTheStartAreShownDisabled() {
            const field = createTemporaryObject(fieldComponent, window)
            const picked = createTemporaryObject(spyComponent, window, { target: field })
            mouseClick(field)
            const overlay = Overlay.overlay
            tryVerify(() => marchCell(overlay, 12) !== null && marchCell(overlay, 12).visible)

            const cases = [
                { day: 1, enabled: false },
                { day: 11, enabled: false },
                { day: 12, enabled: true },
                { day: 31, enabled: true },
            ]
            for (const c of cases) {
                const cell = marchCell(overlay, c.day)
                verify(cell, "March " + c.day)
                compare(cell.enabled, c.enabled, "March " + c.day)
            }

            mouseClick(marchCell(overlay, 11))
            compare(picked.count, 0)
            mouseClick(marchCell(overlay, 12))
            compare(picked.count, 1)
        }

        // A month paged to and left is not where the field opens next: it opens on its day again.
        function test_reopeningShowsTheMonthOfTheFieldsDay() {
            const field = createTemporaryObject(fieldComponent, window)
            const overlay = Overlay.overlay
            mouseClick(field)
            tryVerify(() => marchCell(overlay, 18) !== null && marchCell(overlay, 18).visible)
            const title = findChild(overlay, "taskMonthCalendar.title")
            compare(title.text, "March 2026")
            mouseClick(findChild(overlay, "taskMonthCalendar.next"))
            mouseClick(findChild(overlay, "taskMonthCalendar.next"))
            compare(title.text, "May 2026")

            keyClick(Qt.Key_Escape)
            tryVerify(() => !title.visible)
            mouseClick(field)
            tryVerify(() => title.visible)
            compare(title.text, "March 2026")
            verify(marchCell(overlay, 18).isSelected)
        }
    }
}
