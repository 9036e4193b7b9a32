import QtQuick
import Zelvor

// One suggestion that is not a person: a due-date shortcut, a project or a pipeline lane, with
// its dot, route glyph or symbol, its label and an optional amber badge; tinted with an accent
// border while it is the keyboard's choice. With `showsFullLabel` the label wraps instead of
// being cut and the chip flow may narrow the chip to its line, so the chip grows in height.
// `entered` fires each time the pointer comes onto the chip.
MacPressableButton {
    id: chip

    property string symbol
    property string label
    property string detail
    property string dotColor
    property string badge
    property bool isHighlighted
    property bool showsFullLabel
    property bool usesRouteGlyph
    // Read by MacChipFlow.
    readonly property bool wrapsToAvailableWidth: showsFullLabel

    readonly property real gap: Theme.metrics.scaled(6)
    // A cut label stops here; a full one is narrowed only by the line it is on.
    readonly property real cutWidth: Theme.metrics.scaled(420)

    signal entered()

    leftPadding: Theme.metrics.scaled(4)
    rightPadding: Theme.metrics.scaled(8)
    focusPolicy: Qt.NoFocus
    help: detail
    implicitWidth: leftPadding + rightPadding + glyph.width + gap
                   + (showsFullLabel ? labelText.implicitWidth : Math.min(labelText.implicitWidth, cutWidth))
                   + (badgeBox.visible ? gap + badgeBox.width : 0)
    implicitHeight: Math.max(Theme.metrics.scaled(30), labelText.height + 2 * Theme.metrics.scaled(6))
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
        Item {
            id: glyph

            width: Theme.metrics.scaled(18)
            height: width
            anchors.verticalCenter: parent.verticalCenter

            Rectangle {
                visible: chip.dotColor.length > 0
                anchors.centerIn: parent
                width: Theme.metrics.scaled(8)
                height: width
                radius: width / 2
                color: Theme.color.projectTint(chip.dotColor)
            }
            PipelineRouteIcon {
                visible: chip.dotColor.length === 0 && chip.usesRouteGlyph
                anchors.centerIn: parent
                size: Theme.metrics.scaled(12)
                lineWidth: Theme.metrics.scaled(1.4)
                color: Theme.color.accent
            }
            SymbolIcon {
                visible: chip.dotColor.length === 0 && !chip.usesRouteGlyph
                anchors.centerIn: parent
                name: chip.symbol
                size: Theme.metrics.scaled(11)
                weight: Font.Medium
                color: Theme.color.accent
            }
        }
        Text {
            id: labelText

            objectName: "actionChip.label"
            x: glyph.width + chip.gap
            width: Math.max(0, parent.width - x - (badgeBox.visible ? chip.gap + badgeBox.width : 0))
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            textFormat: Text.PlainText
            wrapMode: chip.showsFullLabel ? Text.Wrap : Text.NoWrap
            elide: chip.showsFullLabel ? Text.ElideNone : Text.ElideRight
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
            font.weight: Font.Medium
        }
        Rectangle {
            id: badgeBox

            visible: chip.badge.length > 0
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            radius: Theme.metrics.scaled(8)
            color: Theme.color.withOpacity(Theme.color.warning, 0.12)
            width: badgeText.implicitWidth + 2 * Theme.metrics.scaled(4)
            height: badgeText.implicitHeight + 2 * Theme.metrics.scaled(1)

            Text {
                id: badgeText

                anchors.centerIn: parent
                text: chip.badge
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.color.warning
                font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
            }
        }
    }
}
