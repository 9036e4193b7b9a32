import QtQuick
import Zelvor

// A date field: the day as text, opening the month calendar in a popover under it, on the
// field's day each time; a pick closes the popover. `minimumDay` keeps earlier days from being
// taken.
MacPushButton {
    id: root

    property date day
    property date minimumDay
    property string label
    property string dayText

    signal picked(date day)

    text: root.dayText
    Accessible.name: label + " " + text
    onClicked: {
        picker.showDay()
        popup.open()
    }

    MacCalendarDayPicker {
        id: picker
        day: root.day
        minimumDay: root.minimumDay
        onPicked: (day) => { popup.close(); root.picked(day) }
    }
    MacArrowPopover {
        id: popup
        anchorItem: root
        width: Theme.metrics.scaled(260)
        contentPadding: Theme.metrics.scaled(4)
        contentItem: MacTaskMonthCalendar { model: picker.calendar }
    }
}
