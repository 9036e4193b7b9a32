import QtQuick
import QtQuick.Controls
import Zelvor

// The small square checkmark that marks one notification read.
AbstractButton {
    id: button

    property real fillOpacity: 0.09

    objectName: "notificationRow.markRead"
    implicitWidth: Theme.metrics.scaled(20)
    implicitHeight: Theme.metrics.scaled(20)
    Accessible.name: "Mark as read"
    MacToolTip {
        text: "Mark as read"
        shown: button.hovered
    }
    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            name: "checkmark"
            size: Theme.metrics.scaled(10)
            weight: Font.DemiBold
            color: Theme.color.textPrimary
        }
    }
    background: Rectangle {
        color: Theme.color.withOpacity(Theme.color.textPrimary, button.fillOpacity)
        Behavior on color { MotionColorAnimation {} }
    }
}
