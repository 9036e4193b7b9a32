import QtQuick
import QtQuick.Controls
import Zelvor

// A push button in the theme's colours; `prominent` fills it with the accent.
Button {
    id: button

    property bool prominent: false

    implicitHeight: Theme.metrics.scaled(28)
    leftPadding: Theme.metrics.scaled(14)
    rightPadding: Theme.metrics.scaled(14)
    Accessible.name: text
    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: button.prominent ? Theme.color.onAccent : Theme.color.controlForeground
        font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        font.weight: Font.Medium
    }
    background: Rectangle {
        radius: Theme.metrics.scaled(6)
        color: button.prominent ? Theme.color.accent
             : (button.hovered ? Theme.color.controlFillHover : Theme.color.controlFill)
        border.width: button.visualFocus ? 2 : 0
        border.color: Theme.color.focusRing
        opacity: button.down ? 0.8 : (button.enabled ? 1 : 0.5)
    }
    Keys.onReturnPressed: clicked()
}
