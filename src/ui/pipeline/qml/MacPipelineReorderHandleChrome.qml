import QtQuick
import Zelvor

// The drawing of a reorder grip: a muted fill with three lines, ruled on its leading and bottom
// edges.
Item {
    implicitWidth: Theme.metrics.scaled(32)

    Rectangle {
        anchors.fill: parent
        color: Theme.color.withOpacity(Theme.color.subtleFill, 0.4)
    }
    SymbolIcon {
        anchors.centerIn: parent
        name: "line.3.horizontal"
        size: Theme.metrics.scaled(12)
        weight: Font.DemiBold
        color: Theme.color.withOpacity(Theme.color.textSecondary, 0.7)
    }
    Rectangle {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: Theme.color.withOpacity(Theme.color.divider, 0.5)
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.color.withOpacity(Theme.color.divider, 0.5)
    }
}
