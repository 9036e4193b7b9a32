import QtQuick
import QtQuick.Layouts
import Zelvor

// A settings row: a tinted glyph tile, the title over a wrapping detail line, and the page's
// trailing control, all aligned to the top.
Item {
    id: root

    property string symbol
    property string title
    property string detail
    property color tint: Theme.color.accent
    property alias trailing: trailingHolder.data

    width: parent ? parent.width : implicitWidth
    implicitWidth: row.implicitWidth + 2 * Theme.metrics.scaled(16)
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.scaled(12)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.scaled(16)
        anchors.rightMargin: Theme.metrics.scaled(16)
        anchors.topMargin: Theme.metrics.scaled(12)
        anchors.bottomMargin: Theme.metrics.scaled(12)
        spacing: Theme.metrics.scaled(12)

        MacSettingsGlyph {
            objectName: "settingsRow.glyph"
            Layout.alignment: Qt.AlignTop
            symbol: root.symbol
            tint: root.tint
            size: Theme.metrics.scaled(28)
        }
        Column {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(2)
            Text {
                objectName: "settingsRow.title"
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            Text {
                objectName: "settingsRow.detail"
                width: parent.width
                text: root.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
        }
        Item {
            Layout.minimumWidth: Theme.metrics.scaled(12)
            Layout.preferredWidth: Theme.metrics.scaled(12)
        }
        Item {
            id: trailingHolder
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: Theme.metrics.scaled(2)
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
