import QtQuick
import QtTest
import Zelvor

// The composer's day picker under its month calendar: it opens on the chosen day's month with
// that day selected, pages to other months with the days before its minimum disabled in each,
// and a pick answers the day that was clicked, in whatever month is shown.
Item {
    id: window
    width: 300
    height: 320

    Component {
        id: pickerComponent
        Item {
            property alias picker: picker
            property alias view: view
            anchors.fill: parent
            MacCalendarDayPicker {
                id: picker
                day: new Date(2026, 2, 18, 12)
                minimumDay: new Date(2026, 2, 12, 12)
            }
            MacTaskMonthCalendar {
                id: view
                width: 260
                model: picker.calendar
            }
        }
    }
    Component {
        id: spyComponent
        SignalSpy { signalName: "picked" }
    }

    TestCase {
        name: "CalendarDayPicker"
        when: windowShown

        function init() { failOnWarning(/.*/) }

        function cell(view, dayNumber) {
            for (let position = 0; position < 42; ++position) {
                const found = findChild(view, "taskMonthCalendar.day." + position)
                if (found && found.isInMonth && found.dayNumber === dayNumber)
                    return found
            }
            return null
        }
        function title(view) { return findChild(view, "taskMonthCalendar.title").text }
        function page(view, step) {
            mouseClick(findChild(view, step < 0 ? "taskMonthCalendar.previous" : "taskMonthCalendar.next"))
        }

        function test_opensOnTheChosenDayAndPagesWithTheMinimum() {
            const root = createTemporaryObject(pickerComponent, window)
            const view = root.view
            compare(title(view), "March 2026")
            verify(cell(view, 18).isSelected)

            // Every day of a month before the minimum's is disabled, every day after it enabled.
            const months = [
                { step: -1, title: "February 2026", first: false, last: false },
                { step: 1, title: "March 2026", first: false, last: true },
                { step: 1, title: "April 2026", first: true, last: true },
            ]
            for (const month of months) {
                page(view, month.step)
                compare(title(view), month.title)
                compare(cell(view, 1).isEnabled, month.first, month.title + " 1")
                compare(cell(view, 28).isEnabled, month.last, month.title + " 28")
            }

            // The day it holds, set again, brings its month back; so does a new day. Lifting the
            // minimum enables the days before it.
            root.picker.day = new Date(2026, 2, 18, 12)
            compare(title(view), "March 2026")
            verify(cell(view, 18).isSelected)
            page(view, 1)
            root.picker.day = new Date(2026, 2, 5, 12)
            compare(title(view), "March 2026")
            verify(!cell(view, 5).isEnabled)
            root.picker.minimumDay = new Date(NaN)
            verify(cell(view, 5).isEnabled)
            verify(cell(view, 5).isSelected)
        }

        function test_pickAnswersTheClickedDayOfTheShownMonth() {
            const root = createTemporaryObject(pickerComponent, window)
            const picked = createTemporaryObject(spyComponent, window, { target: root.picker })
            const view = root.view

            page(view, -1)
            mouseClick(cell(view, 20))
            compare(picked.count, 0, "February is before the minimum")

            page(view, 1)
            page(view, 1)
            mouseClick(cell(view, 3))
            compare(picked.count, 1)
            const day = picked.signalArguments[0][0]
            compare([day.getFullYear(), day.getMonth(), day.getDate()], [2026, 3, 3])
        }
    }
}
