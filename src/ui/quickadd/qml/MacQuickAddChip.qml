import QtQuick
import QtQuick.Controls
import Zelvor

// One chip of the composer's row: its symbol (or the pipeline route), its label and an optional
// badge, tinted while the draft has a value for it. A chip that is not interactive is a label
// that still explains itself on hover.
AbstractButton {
    id: chip

    property string symbol
    property string label
    property bool isSet: false
    property string help
    property string badge
    property bool usesRouteGlyph: false
    property bool interactive: true

    readonly property color foreground: isSet ? Theme.color.accent : Theme.color.textPrimary

    // A chip that cannot be used yet (repeat before a due date) stays visible but recedes.
    opacity: enabled ? 1 : 0.45
    hoverEnabled: true
    focusPolicy: interactive ? Qt.StrongFocus : Qt.NoFocus
    implicitHeight: Theme.metrics.scaled(24)
    implicitWidth: row.implicitWidth + 2 * Theme.metrics.scaled(10)
    Accessible.role: interactive ? Accessible.Button : Accessible.StaticText
    Accessible.name: label
    Accessible.description: help

    background: Rectangle {
        radius: Theme.metrics.scaled(8)
        color: chip.isSet ? Theme.color.withOpacity(Theme.color.accent, 0.06)
                          : Theme.color.withOpacity(Theme.color.textPrimary, 0.09)
        border.width: chip.isSet || chip.visualFocus ? 1 : 0
        border.color: chip.visualFocus ? Theme.color.focusRing : Theme.color.withOpacity(Theme.color.accent, 0.2)
    }
    contentItem: Item {
        Row {
            id: row

            anchors.centerIn: parent
            spacing: Theme.metrics.scaled(6)

            PipelineRouteIcon {
                visible: chip.usesRouteGlyph
                anchors.verticalCenter: parent.verticalCenter
                size: Theme.metrics.scaled(11)
                lineWidth: Theme.metrics.scaled(1.3)
                color: chip.foreground
            }
            SymbolIcon {
                visible: !chip.usesRouteGlyph
                anchors.verticalCenter: parent.verticalCenter
                name: chip.symbol
                size: Theme.metrics.scaled(10)
                color: chip.foreground
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.label
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                width: Math.min(implicitWidth, Theme.metrics.scaled(220))
                color: chip.foreground
                font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            Rectangle {
                visible: chip.badge.length > 0
                anchors.verticalCenter: parent.verticalCenter
                radius: Theme.metrics.scaled(8)
                color: Theme.color.withOpacity(Theme.color.warning, 0.12)
                implicitWidth: badgeText.implicitWidth + 2 * Theme.metrics.scaled(4)
                implicitHeight: badgeText.implicitHeight + 2 * Theme.metrics.scaled(1)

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

    MacToolTip {
        text: chip.help
        shown: chip.hovered
    }
}
