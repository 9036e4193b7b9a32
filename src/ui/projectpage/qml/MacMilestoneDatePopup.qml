import QtQuick
import QtQuick.Layouts
import Zelvor

// The calendar popover of a milestone's date line: the month calendar on the draft, "Clear" where
// the line allows it and "Set" (also Return). Closing it any other way reports nothing. It opens
// under its button, or above it when a low card leaves more room there, inside the window.
MacArrowPopover {
    id: popup

    required property MacMilestoneDatePicker picker

    objectName: "projectPage.milestoneDatePopup"
    width: Theme.metrics.scaled(256) + 2 * contentPadding
    contentPadding: Theme.metrics.scaled(12)
    onClosed: picker.dismiss()
    onOpened: content.forceActiveFocus()

    // The month calendar of the check-ins' day picker, with no latest day.
    MacCheckInDatePicker {
        id: calendar
        selection: popup.picker.draft
        onPicked: (day) => popup.picker.pickDay(day)
    }

    contentItem: ColumnLayout {
        id: content
        spacing: Theme.metrics.scaled(8)
        focus: true
        Keys.onReturnPressed: popup.picker.set()
        Keys.onEnterPressed: popup.picker.set()

        MacTaskMonthCalendar {
            Layout.fillWidth: true
            model: calendar.calendar
            Accessible.name: "Date"
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(8)
            MacPushButton {
                objectName: "projectPage.milestoneDateClear"
                visible: popup.picker.allowsClearing
                text: "Clear"
                onClicked: popup.picker.clear()
            }
            Item { Layout.fillWidth: true }
            MacPushButton {
                objectName: "projectPage.milestoneDateSet"
                text: "Set"
                onClicked: popup.picker.set()
            }
        }
    }
}
