import QtQuick
import Zelvor

// The small round plus that adds an item to a section; `help` names what it adds.
MacPressableButton {
    id: root

    function scaled(base) { return Theme.metrics.scaled(base) }

    Accessible.name: help

    contentItem: Rectangle {
        objectName: "sectionAddButton.circle"
        implicitWidth: root.scaled(16)
        implicitHeight: root.scaled(16)
        radius: width / 2
        color: root.hovered ? Theme.color.controlFillHover : Theme.color.controlFill
        Behavior on color { MotionColorAnimation {} }

        SymbolIcon {
            objectName: "sectionAddButton.glyph"
            anchors.centerIn: parent
            name: "plus"
            size: root.scaled(9)
            weight: Font.Bold
            color: Theme.color.controlForeground
        }
    }
}
