import QtQuick
import Zelvor

// A small square icon button for rows, cards and headers: a hover wash, and while `isOn` its
// glyph and a light wash in `tint`. Light, as every task row shows one.
MacLightButton {
    id: root

    property string symbol
    property bool isOn: false
    property color tint: Theme.color.accent

    implicitWidth: background.implicitWidth
    implicitHeight: background.implicitHeight
    Accessible.name: help

    Rectangle {
        id: background
        objectName: "rowIconButton.background"
        anchors.fill: parent
        implicitWidth: Theme.metrics.scaled(20)
        implicitHeight: Theme.metrics.scaled(20)
        radius: Theme.metrics.scaled(8)
        color: root.hovered ? Theme.color.subtleFill
                             : (root.isOn ? Theme.color.withOpacity(root.tint, 0.12) : "transparent")
        Behavior on color { MotionColorAnimation {} }

        SymbolIcon {
            objectName: "rowIconButton.glyph"
            anchors.centerIn: parent
            name: root.symbol
            size: Theme.metrics.scaled(11)
            weight: Font.Medium
            color: root.isOn ? root.tint : Theme.color.textSecondary
        }
    }
}
