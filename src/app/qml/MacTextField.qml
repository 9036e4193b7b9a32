import QtQuick
import QtQuick.Controls
import Zelvor

// A rounded text field in the theme's colours.
TextField {
    id: field

    implicitHeight: Theme.metrics.scaled(32)
    leftPadding: Theme.metrics.scaled(10)
    rightPadding: Theme.metrics.scaled(10)
    color: Theme.color.textPrimary
    placeholderTextColor: Theme.color.textSecondary
    selectionColor: Theme.color.accent
    selectedTextColor: Theme.color.onAccent
    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
    Accessible.name: placeholderText
    background: Rectangle {
        radius: Theme.metrics.scaled(6)
        color: field.enabled ? Theme.color.surface : Theme.color.subtleFill
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.color.focusRing : Theme.color.inputBorder
    }
}
