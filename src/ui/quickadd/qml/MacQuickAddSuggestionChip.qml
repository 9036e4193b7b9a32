import QtQuick
import QtQuick.Controls
import Zelvor

// One suggestion under the title: a person with an avatar, or a shortcut, project or lane with
// its glyph; highlighted while it is the list's current choice.
AbstractButton {
    id: chip

    required property int index
    required property string key
    required property string label
    required property string detail
    required property string symbol
    required property string badge
    required property string dotColor
    required property bool isSelected
    required property bool usesRouteGlyph
    required property bool isPerson
    required property string personName
    required property string personEmail
    required property string personAvatar

    signal hoveredChip(int index)
    signal chosen(int index)

    objectName: "quickAddSuggestion." + key
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    implicitHeight: Theme.metrics.scaled(30)
    implicitWidth: row.implicitWidth + Theme.metrics.scaled(4) + Theme.metrics.scaled(8)
    Accessible.name: label
    Accessible.description: detail
    onHoveredChanged: if (hovered) chip.hoveredChip(index)
    onClicked: chip.chosen(index)

    background: Rectangle {
        radius: Theme.metrics.scaled(10)
        color: chip.isSelected ? Theme.color.withOpacity(Theme.color.accent, 0.1)
                               : Theme.color.withOpacity(Theme.color.textPrimary, 0.09)
        border.width: 1
        border.color: chip.isSelected ? Theme.color.withOpacity(Theme.color.accent, 0.35) : "transparent"
    }
    contentItem: Item {
        Row {
            id: row

            x: Theme.metrics.scaled(4)
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.metrics.scaled(6)

            Item {
                width: Theme.metrics.scaled(18)
                height: Theme.metrics.scaled(18)
                anchors.verticalCenter: parent.verticalCenter

                MacAvatarBadge {
                    visible: chip.isPerson
                    anchors.centerIn: parent
                    name: chip.personName
                    email: chip.personEmail
                    avatar: chip.personAvatar
                    size: Theme.metrics.scaled(18)
                }
                Rectangle {
                    visible: !chip.isPerson && chip.dotColor.length > 0
                    anchors.centerIn: parent
                    width: Theme.metrics.scaled(8)
                    height: width
                    radius: width / 2
                    color: Theme.color.projectTint(chip.dotColor)
                }
                PipelineRouteIcon {
                    visible: !chip.isPerson && chip.dotColor.length === 0 && chip.usesRouteGlyph
                    anchors.centerIn: parent
                    size: Theme.metrics.scaled(12)
                    lineWidth: Theme.metrics.scaled(1.4)
                    color: Theme.color.accent
                }
                SymbolIcon {
                    visible: !chip.isPerson && chip.dotColor.length === 0 && !chip.usesRouteGlyph
                    anchors.centerIn: parent
                    name: chip.symbol
                    size: Theme.metrics.scaled(11)
                    color: Theme.color.accent
                }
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
                visible: chip.badge.length > 0
                anchors.verticalCenter: parent.verticalCenter
                radius: Theme.metrics.scaled(8)
                color: Theme.color.withOpacity(chip.isPerson ? Theme.color.accent : Theme.color.warning, 0.12)
                implicitWidth: badgeText.implicitWidth + 2 * Theme.metrics.scaled(4)
                implicitHeight: badgeText.implicitHeight + 2 * Theme.metrics.scaled(1)

                Text {
                    id: badgeText

                    anchors.centerIn: parent
                    text: chip.badge
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: chip.isPerson ? Theme.color.accent : Theme.color.warning
                    font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    MacToolTip {
        text: chip.detail
        shown: chip.hovered
    }
}
