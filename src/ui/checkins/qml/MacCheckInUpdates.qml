import QtQuick
import QtQuick.Layouts
import Zelvor

// A check-in's follow-ups, oldest first, under a hairline: each with its arrow, time badge and
// message.
ColumnLayout {
    id: block

    property var updates: []
    property string namePrefix

    spacing: Theme.metrics.scaled(12)

    Rectangle {
        Layout.fillWidth: true
        Layout.bottomMargin: 0
        implicitHeight: 1
        color: Theme.color.withOpacity(Theme.color.border, 0.5)
    }
    Repeater {
        model: block.updates
        delegate: RowLayout {
            id: line
            required property var modelData
            required property int index
            objectName: block.namePrefix + ".update." + index
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(8)
            Item {
                Layout.alignment: Qt.AlignTop
                implicitWidth: Theme.metrics.scaled(16)
                implicitHeight: badge.implicitHeight
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "arrow.turn.down.right"
                    size: Theme.metrics.scaled(12)
                    weight: Font.DemiBold
                    color: Theme.color.withOpacity(Theme.color.textPrimary, 0.7)
                }
            }
            Rectangle {
                id: badge
                Layout.alignment: Qt.AlignTop
                implicitWidth: badgeText.implicitWidth + 2 * Theme.metrics.scaled(6)
                implicitHeight: badgeText.implicitHeight + 2 * Theme.metrics.scaled(2)
                color: Theme.color.withOpacity(Theme.color.subtleFill, Theme.isDark ? 0.55 : 0.75)
                border.width: 1
                border.color: Theme.color.border
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: line.modelData.time
                    textFormat: Text.PlainText
                    font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                    color: Theme.color.withOpacity(Theme.color.textPrimary, 0.85)
                }
            }
            TextEdit {
                Layout.fillWidth: true
                text: line.modelData.message
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                font.weight: Font.Medium
                color: Theme.color.textPrimary
                selectionColor: Theme.color.withOpacity(Theme.color.accent, 0.3)
                selectedTextColor: Theme.color.textPrimary
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
