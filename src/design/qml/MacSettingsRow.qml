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

    function scaled(base) { return Theme.metrics.scaled(base) }

    width: parent ? parent.width : implicitWidth
    implicitWidth: row.implicitWidth + 2 * scaled(16)
    implicitHeight: row.implicitHeight + 2 * scaled(12)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: root.scaled(16)
        anchors.rightMargin: root.scaled(16)
        anchors.topMargin: root.scaled(12)
        anchors.bottomMargin: root.scaled(12)
        spacing: root.scaled(12)

        MacSettingsGlyph {
            objectName: "settingsRow.glyph"
            Layout.alignment: Qt.AlignTop
            symbol: root.symbol
            tint: root.tint
            size: root.scaled(28)
        }
        Column {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: root.scaled(2)
            Text {
                objectName: "settingsRow.title"
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textPrimary
                font.pointSize: root.scaled(13) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            Text {
                objectName: "settingsRow.detail"
                width: parent.width
                text: root.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textSecondary
                font.pointSize: root.scaled(12) * Theme.pointsPerPixel
            }
        }
        Item {
            Layout.minimumWidth: root.scaled(12)
            Layout.preferredWidth: root.scaled(12)
        }
        Item {
            id: trailingHolder
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: root.scaled(2)
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
