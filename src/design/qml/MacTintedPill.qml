import QtQuick
import Zelvor

// A short tag in its tint on a rounded fill of the same tint at 12%: semibold 9, padded 4 by 1.
Rectangle {
    id: pill

    property alias text: label.text
    property color tint: Theme.color.warning

    implicitWidth: label.implicitWidth + 2 * Theme.metrics.scaled(4)
    implicitHeight: label.implicitHeight + 2 * Theme.metrics.scaled(1)
    radius: Theme.metrics.scaled(8)
    color: Theme.color.withOpacity(pill.tint, 0.12)

    Text {
        id: label

        anchors.centerIn: parent
        textFormat: Text.PlainText
        color: pill.tint
        font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
        Accessible.ignored: true
    }
}
