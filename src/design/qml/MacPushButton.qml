import QtQuick
import QtQuick.Controls
import Zelvor

// A standard push button in the theme's colours: a bordered surface that darkens while
// hovered and pressed; `large` for the bigger control size. Its text is shown as given.
Button {
    id: control

    property bool large: false

    hoverEnabled: true
    leftPadding: Theme.metrics.scaled(large ? 16 : 12)
    rightPadding: Theme.metrics.scaled(large ? 16 : 12)
    topPadding: Theme.metrics.scaled(large ? 7 : 4)
    bottomPadding: Theme.metrics.scaled(large ? 7 : 4)
    font.pointSize: Theme.metrics.scaled(large ? 14 : 13) * Theme.pointsPerPixel
    font.weight: Font.Medium
    Accessible.name: text

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.enabled ? Theme.color.textPrimary : Theme.color.textSecondary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        implicitHeight: Theme.metrics.scaled(control.large ? 32 : 24)
        radius: Theme.metrics.scaled(6)
        color: control.pressed ? Theme.color.controlFillHover
                               : (control.hovered ? Theme.color.hoverFill : Theme.color.surface)
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? Theme.color.focusRing : Theme.color.border
    }
}
