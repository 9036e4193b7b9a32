import QtQuick
import Zelvor

// The popover under the day header's calendar button: the month calendar up to today, its arrow
// on the button. A picked day leaves through `picked`.
MacArrowPopover {
    id: popup

    property date selection
    property date latest

    signal picked(date day)

    objectName: "checkInsPage.datePopup"
    width: Theme.metrics.scaled(280)
    contentPadding: Theme.metrics.scaled(12)

    MacCheckInDatePicker {
        id: picker
        selection: popup.selection
        latest: popup.latest
        onPicked: (day) => popup.picked(day)
    }

    contentItem: MacTaskMonthCalendar {
        model: picker.calendar
        Accessible.name: "Day"
    }
}
