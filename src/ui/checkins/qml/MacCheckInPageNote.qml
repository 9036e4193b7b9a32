import QtQuick
import Zelvor

// The note the workspace's manager set for the Check-ins page, shown in full.
Item {
    id: root

    property string note

    implicitHeight: column.implicitHeight + 2 * Theme.metrics.scaled(12)

    MacCheckInCardShadow { anchors.fill: parent }
    Rectangle {
        anchors.fill: parent
        color: Theme.color.withOpacity(Theme.color.pageBackground, 1)
        Rectangle {
            anchors.fill: parent
            color: Theme.color.withOpacity(Theme.color.accent, 0.07)
            border.width: 1
            border.color: Theme.color.withOpacity(Theme.color.accent, 0.3)
        }
        Rectangle {
            width: 3
            height: parent.height
            color: Theme.color.withOpacity(Theme.color.accent, 0.7)
        }
    }
    Column {
        id: column
        x: Theme.metrics.scaled(12)
        y: Theme.metrics.scaled(12)
        width: root.width - 2 * Theme.metrics.scaled(12)
        spacing: Theme.metrics.scaled(8)
        Text {
            text: "From your project manager"
            textFormat: Text.PlainText
            font.capitalization: Font.AllUppercase
            font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            font.letterSpacing: Theme.metrics.tracking(1.4)
            color: Theme.color.withOpacity(Theme.color.accent, 0.85)
        }
        Text {
            objectName: "checkInsPage.pageNote"
            width: parent.width
            text: root.note
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            color: Theme.color.textPrimary
        }
    }
}
