import QtQuick
import QtQuick.Controls
import Zelvor

// The popover under the day header's calendar button: the month calendar up to today, with its
// arrow drawn on the edge that faces the button. A picked day leaves through `picked`.
Popup {
    id: popup

    property date selection
    property date latest
    readonly property real arrowSize: Theme.metrics.scaled(8)
    // Where along the top edge the arrow points, so the host can keep the popover in the window.
    property real arrowX: width / 2

    signal picked(date day)

    objectName: "checkInsPage.datePopup"
    width: Theme.metrics.scaled(280)
    topPadding: Theme.metrics.scaled(12) + arrowSize
    leftPadding: Theme.metrics.scaled(12)
    rightPadding: Theme.metrics.scaled(12)
    bottomPadding: Theme.metrics.scaled(12)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    MacCheckInDatePicker {
        id: picker
        selection: popup.selection
        latest: popup.latest
        onPicked: (day) => popup.picked(day)
    }

    background: Item {
        Rectangle {
            id: box
            anchors.fill: parent
            anchors.topMargin: popup.arrowSize
            color: Theme.color.popoverBackground
            radius: Theme.metrics.scaled(10)
            border.width: 1
            border.color: Theme.color.border
        }
        // The arrow: a square turned on its corner, its lower half hidden in the box.
        Rectangle {
            width: popup.arrowSize * Math.SQRT2
            height: width
            x: popup.arrowX - width / 2
            y: popup.arrowSize - height / 2 + 1
            rotation: 45
            color: Theme.color.popoverBackground
            border.width: 1
            border.color: Theme.color.border
        }
        Rectangle {
            x: popup.arrowX - popup.arrowSize * 1.5
            y: popup.arrowSize + 1
            width: popup.arrowSize * 3
            height: popup.arrowSize
            color: Theme.color.popoverBackground
        }
    }
    contentItem: MacTaskMonthCalendar {
        model: picker.calendar
        Accessible.name: "Day"
    }
}
