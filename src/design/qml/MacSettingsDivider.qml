import QtQuick
import Zelvor

// A one-point line between a card's rows, starting `inset` points (as passed) from the leading
// edge; the pages pass Theme.metrics.scaled(56), where a row's texts start.
Item {
    id: root

    property real inset: 0

    width: parent ? parent.width : 0
    implicitHeight: 1
    Accessible.ignored: true

    Rectangle {
        objectName: "settingsDivider.line"
        x: root.inset
        width: Math.max(0, root.width - root.inset)
        height: 1
        color: Theme.color.withOpacity(Theme.color.border, 0.6)
    }
}
