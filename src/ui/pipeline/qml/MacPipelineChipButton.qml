import QtQuick
import Zelvor

// The small upper-case button of a lane header ("Add", "Reorder", "Done").
MacPressableButton {
    id: root

    property string title
    property bool isOn: false

    Accessible.name: title
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: isOn

    contentItem: Rectangle {
        implicitWidth: label.implicitWidth + 2 * Theme.metrics.scaled(8)
        implicitHeight: Math.max(Theme.metrics.scaled(24), label.implicitHeight + 2 * Theme.metrics.scaled(3))
        radius: Theme.metrics.scaled(5)
        color: root.isOn ? Theme.color.withOpacity(Theme.color.accent, 0.12)
             : root.hovered ? Theme.color.withOpacity(Theme.color.textPrimary, 0.18)
             : Theme.color.withOpacity(Theme.color.textPrimary, 0.07)
        Behavior on color { MotionColorAnimation {} }
        Text {
            id: label
            anchors.centerIn: parent
            text: root.title.toUpperCase()
            textFormat: Text.PlainText
            font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            color: root.isOn ? Theme.color.accent : Theme.color.textSecondary
        }
    }
}
