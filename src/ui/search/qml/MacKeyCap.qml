import QtQuick
import Zelvor

// A small keyboard-key badge, such as "ESC".
Rectangle {
    id: cap

    property string label

    implicitWidth: text.implicitWidth + 2 * Theme.metrics.scaled(4)
    implicitHeight: text.implicitHeight + 2 * Theme.metrics.scaled(2)
    radius: Theme.metrics.scaled(8) / 2
    color: Theme.color.faintFill
    border.width: 1
    border.color: Theme.color.border

    Text {
        id: text
        anchors.centerIn: parent
        text: cap.label
        textFormat: Text.PlainText
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
    }
}
