import QtQuick
import QtQuick.Layouts
import Zelvor

// One release note: its symbol tile, title, kind badge and prose.
Rectangle {
    id: card

    property var entry: ({})

    implicitHeight: row.implicitHeight + 2 * Theme.metrics.scaled(12)
    radius: Theme.metrics.scaled(12)
    color: Theme.color.surface
    border.color: Qt.rgba(Theme.color.border.r, Theme.color.border.g, Theme.color.border.b, 0.6)
    border.width: 1
    clip: true

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: Theme.metrics.scaled(12)
        spacing: Theme.metrics.scaled(12)

        Rectangle {
            Layout.alignment: Qt.AlignTop
            width: Theme.metrics.scaled(32)
            height: width
            radius: Theme.metrics.scaled(10)
            color: Theme.color.subtleFill

            SymbolIcon {
                anchors.centerIn: parent
                name: card.entry.symbol || ""
                size: Theme.metrics.scaled(14)
                color: Theme.color.textSecondary
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: Theme.metrics.scaled(4)

            Text {
                Layout.fillWidth: true
                text: card.entry.title || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            Rectangle {
                readonly property color tone: Theme.color[card.entry.tone || "accent"]

                implicitWidth: badge.implicitWidth + 2 * Theme.metrics.scaled(8)
                implicitHeight: badge.implicitHeight + 2 * Theme.metrics.scaled(2)
                radius: height / 2
                color: Qt.rgba(tone.r, tone.g, tone.b, 0.12)

                Text {
                    id: badge

                    anchors.centerIn: parent
                    text: card.entry.badge || ""
                    textFormat: Text.PlainText
                    color: parent.tone
                    font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
            }
            Text {
                Layout.fillWidth: true
                text: (card.entry.paragraphs || []).join("\n\n")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.15
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
        }
    }
}
