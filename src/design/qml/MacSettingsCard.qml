import QtQuick
import Zelvor

// The bordered, square-cornered surface that holds a group's rows (unpadded: rows bring their
// own padding) or free-form controls (padded: inset 16, 12 apart).
Rectangle {
    id: root

    property bool padded: false
    default property alias content: stack.data

    width: parent ? parent.width : implicitWidth
    implicitWidth: stack.implicitWidth + 2 * inset
    implicitHeight: stack.implicitHeight + 2 * inset
    readonly property real inset: padded ? Theme.metrics.scaled(16) : 0
    color: Theme.color.surface
    border.width: 1
    border.color: Theme.color.border

    Column {
        id: stack
        objectName: "settingsCard.stack"
        x: root.inset
        y: root.inset
        width: root.width - 2 * root.inset
        spacing: root.padded ? Theme.metrics.scaled(12) : 0
    }
}
