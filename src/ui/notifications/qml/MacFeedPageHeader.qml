import QtQuick
import QtQuick.Layouts
import Zelvor

// The header of a feed page: its title, the subtitle line (hidden while empty) and the toolbar
// buttons given as children.
RowLayout {
    id: header

    property string title
    property string subtitle
    property string namePrefix
    default property alias tools: toolSlot.data

    Layout.fillWidth: true
    Layout.leftMargin: Theme.metrics.scaled(28)
    Layout.rightMargin: Theme.metrics.scaled(20)
    Layout.topMargin: Theme.metrics.scaled(20)
    Layout.bottomMargin: Theme.metrics.scaled(12)
    spacing: Theme.metrics.scaled(6)

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.metrics.scaled(2)
        Text {
            objectName: "pageTitle"
            Layout.fillWidth: true
            text: header.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(22) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            objectName: header.namePrefix + ".subtitle"
            Layout.fillWidth: true
            visible: text.length > 0
            text: header.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        }
    }
    RowLayout {
        id: toolSlot
        spacing: Theme.metrics.scaled(6)
    }
}
