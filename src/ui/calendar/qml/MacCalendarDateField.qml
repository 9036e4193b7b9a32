import QtQuick
import QtQuick.Controls
import Zelvor

// A date of the composer: the day as text, opening the month calendar in a popup; a pick
// closes it. `minimumDay` keeps earlier days from being taken.
MacPushButton {
    id: root

    property date day
    property date minimumDay
    property string label
    property string dayText

    signal picked(date day)

    text: root.dayText
    Accessible.name: label + " " + text
    onClicked: popup.open()

    MacCalendarDayPicker {
        id: picker
        day: root.day
        minimumDay: root.minimumDay
        onPicked: (day) => { popup.close(); root.picked(day) }
    }
    Popup {
        id: popup
        y: root.height + Theme.metrics.scaled(4)
        width: Theme.metrics.scaled(260)
        padding: Theme.metrics.scaled(4)
        background: Rectangle {
            color: Theme.color.popoverBackground
            radius: Theme.metrics.scaled(10)
            border.width: 1
            border.color: Theme.color.border
        }
        contentItem: MacTaskMonthCalendar { model: picker.calendar }
    }
}
