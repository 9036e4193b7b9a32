import QtQuick
import Zelvor

// The round completion control of a task row: an accent disc with a white check once done, a
// grey ring that turns accent under the pointer while open. Sizes are fixed; the check scales
// with the interface. Light, as every task row shows one.
MacLightButton {
    id: root

    property bool isChecked: false
    property real size: 20
    property real stroke: 2

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: isChecked
    Accessible.name: help

    Rectangle {
        objectName: "completionCheckbox.disc"
        anchors.fill: parent
        radius: width / 2
        color: root.isChecked ? Theme.color.accent : "transparent"
        border.width: root.stroke
        border.color: root.isChecked || root.hovered ? Theme.color.accent
                                                     : Theme.color.withOpacity(Theme.color.textSecondary, 0.3)
        Behavior on color { MotionColorAnimation {} }
        Behavior on border.color { MotionColorAnimation {} }
    }
    SymbolIcon {
        objectName: "completionCheckbox.check"
        anchors.centerIn: parent
        // No glyph to lay out while the check is hidden, as it is on most rows.
        name: root.isChecked || opacity > 0 ? "checkmark" : ""
        size: Theme.metrics.scaled(10)
        weight: Font.Bold
        color: "white"
        opacity: root.isChecked ? 1 : 0
        scale: root.isChecked || MacMotion.reduceMotion ? 1 : 0.72
        Behavior on opacity { MotionNumberAnimation {} }
        Behavior on scale { MotionNumberAnimation {} }
    }
}
