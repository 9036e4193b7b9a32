import QtQuick
import Zelvor

// The small round plus that adds an item to a section; `help` names what it adds.
MacPressableButton {
    id: root

    Accessible.name: help

    contentItem: Rectangle {
        objectName: "sectionAddButton.circle"
        implicitWidth: Theme.metrics.scaled(16)
        implicitHeight: Theme.metrics.scaled(16)
        radius: width / 2
        color: root.hovered ? Theme.color.controlFillHover : Theme.color.controlFill
        Behavior on color { MotionColorAnimation {} }

        SymbolIcon {
            objectName: "sectionAddButton.glyph"
            anchors.centerIn: parent
            name: "plus"
            size: Theme.metrics.scaled(9)
            weight: Font.Bold
            color: Theme.color.controlForeground
        }
    }
}
