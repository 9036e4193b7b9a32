import QtQuick
import QtQuick.Layouts
import Zelvor

// The heading of one day bucket of a project: its title in small capitals and its count, with a
// bar of the project's colour along its leading edge.
Item {
    id: label

    property string title
    property int count
    property color accent

    implicitHeight: row.implicitHeight + Theme.metrics.scaled(8) + 1 + Theme.metrics.scaled(4)

    RowLayout {
        id: row
        x: Theme.metrics.scaled(12)
        y: Theme.metrics.scaled(8) + 1
        spacing: Theme.metrics.scaled(4)
        Text {
            text: label.title
            textFormat: Text.PlainText
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            font.capitalization: Font.AllUppercase
            font.letterSpacing: 1.4 * Theme.interfaceScale
        }
        Text {
            text: label.count
            textFormat: Text.PlainText
            color: Theme.color.withOpacity(Theme.color.textSecondary, 0.7)
            font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
        }
    }
    Rectangle {
        width: 3
        height: parent.height
        color: Theme.color.withOpacity(label.accent, 0.38)
    }
}
