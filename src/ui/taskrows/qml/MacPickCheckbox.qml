import QtQuick
import Zelvor

// The square pick control of select mode: accent with a white check while picked, a grey ring
// that turns accent under the pointer otherwise. Sizes are fixed.
MacPressableButton {
    id: root

    property bool isPicked: false
    property real size: 20
    property real stroke: 2
    property real corner: 5

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: isPicked
    Accessible.name: help

    contentItem: Item {
        Rectangle {
            objectName: "pickCheckbox.square"
            anchors.fill: parent
            radius: root.corner
            color: root.isPicked ? Theme.color.accent : "transparent"
            border.width: root.stroke
            border.color: root.isPicked || root.hovered ? Theme.color.accent
                                                        : Theme.color.withOpacity(Theme.color.textSecondary, 0.4)
            Behavior on color { MotionColorAnimation {} }
            Behavior on border.color { MotionColorAnimation {} }
        }
        SymbolIcon {
            objectName: "pickCheckbox.check"
            anchors.centerIn: parent
            // No glyph to lay out while the check is hidden, as it is on most rows.
            name: root.isPicked || opacity > 0 ? "checkmark" : ""
            size: Theme.metrics.scaled(10)
            weight: Font.Bold
            color: "white"
            opacity: root.isPicked ? 1 : 0
            scale: root.isPicked || MacMotion.reduceMotion ? 1 : 0.72
            Behavior on opacity { MotionNumberAnimation {} }
            Behavior on scale { MotionNumberAnimation {} }
        }
    }
}
