import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The calendar popover of a milestone's date line: the month calendar on the draft, "Clear" where
// the line allows it and "Set" (also Return). Closing it any other way reports nothing.
Popup {
    id: popup

    required property MacMilestoneDatePicker picker

    objectName: "projectPage.milestoneDatePopup"
    padding: Theme.metrics.scaled(12)
    // Kept inside the window: a milestone near the bottom opens its calendar above itself.
    margins: Theme.metrics.scaled(8)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: picker.dismiss()
    onOpened: content.forceActiveFocus()

    // The month calendar of the check-ins' day picker, with no latest day.
    MacCheckInDatePicker {
        id: calendar
        selection: popup.picker.draft
        onPicked: (day) => popup.picker.pickDay(day)
    }

    background: Rectangle {
        color: Theme.color.popoverBackground
        radius: Theme.metrics.scaled(10)
        border.width: 1
        border.color: Theme.color.border
    }
    contentItem: ColumnLayout {
        id: content
        spacing: Theme.metrics.scaled(8)
        focus: true
        Keys.onReturnPressed: popup.picker.set()
        Keys.onEnterPressed: popup.picker.set()

        MacTaskMonthCalendar {
            Layout.preferredWidth: Theme.metrics.scaled(256)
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
