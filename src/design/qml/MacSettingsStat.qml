import QtQuick
import Zelvor

// A figure (formatted by the caller) over its caption, on an accent-washed tile.
Rectangle {
    id: root

    property string value
    property string label

    implicitWidth: Math.max(valueText.implicitWidth, labelText.implicitWidth) + 2 * Theme.metrics.scaled(12)
    implicitHeight: stack.implicitHeight + 2 * Theme.metrics.scaled(12)
    color: Theme.color.withOpacity(Theme.color.accent, 0.05)
    border.width: 1
    border.color: Theme.color.withOpacity(Theme.color.accent, 0.12)
    Accessible.role: Accessible.StaticText
    Accessible.name: DesignText.figureName(value, label)

    Column {
        id: stack
        x: Theme.metrics.scaled(12)
        y: Theme.metrics.scaled(12)
        width: root.width - 2 * Theme.metrics.scaled(12)
        spacing: Theme.metrics.scaled(2)
        Text {
            id: valueText
            objectName: "settingsStat.value"
            text: root.value
            textFormat: Text.PlainText
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(22) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
        }
        Text {
            id: labelText
            objectName: "settingsStat.label"
            width: parent.width
            text: root.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        }
    }
}
