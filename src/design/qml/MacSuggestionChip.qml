import QtQuick
import Zelvor

// One person in the quick-add suggestions: avatar and name, the organisation as a badge when the
// owner passes one, tinted with an accent border while it is the keyboard's choice. `entered`
// fires each time the pointer comes onto the chip; leaving fires nothing.
MacPressableButton {
    id: chip

    property string label
    property var name
    property var email
    property var avatar
    property string badge
    property bool isHighlighted

    signal entered()

    implicitHeight: Theme.metrics.scaled(30)
    implicitWidth: leftPadding + rightPadding + row.implicitWidth
    leftPadding: Theme.metrics.scaled(4)
    rightPadding: Theme.metrics.scaled(8)
    focusPolicy: Qt.NoFocus
    Accessible.name: label
    onHoveredChanged: if (hovered) chip.entered()

    background: Rectangle {
        radius: Theme.metrics.scaled(10)
        color: chip.isHighlighted ? Theme.color.withOpacity(Theme.color.accent, 0.1)
                                  : Theme.color.withOpacity(Theme.color.textPrimary, 0.09)
        border.width: 1
        border.color: chip.isHighlighted ? Theme.color.withOpacity(Theme.color.accent, 0.35) : "transparent"
    }
    contentItem: Item {
        Row {
            id: row

            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.metrics.scaled(6)

            MacAvatarBadge {
                anchors.verticalCenter: parent.verticalCenter
                name: chip.name
                email: chip.email
                avatar: chip.avatar
                size: Theme.metrics.scaled(18)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.label
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                width: Math.min(implicitWidth, Theme.metrics.scaled(420))
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            Rectangle {
                objectName: "suggestionChip.organization"
                visible: chip.badge.length > 0
                anchors.verticalCenter: parent.verticalCenter
                radius: Theme.metrics.scaled(8)
                color: Theme.color.withOpacity(Theme.color.accent, 0.12)
                implicitWidth: badgeText.implicitWidth + 2 * Theme.metrics.scaled(4)
                implicitHeight: badgeText.implicitHeight + 2 * Theme.metrics.scaled(1)

                Text {
                    id: badgeText

                    anchors.centerIn: parent
                    text: chip.badge
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.color.accent
                    font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
