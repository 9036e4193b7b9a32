import QtQuick
import QtQuick.Controls
import Zelvor

// One small symbol button of the account header, in the secondary colour (the accent while
// `isOn`), with its help as tooltip and accessible name.
ToolButton {
    id: control

    property string symbol
    property string help
    property string hint
    property bool isOn: false

    implicitWidth: Theme.metrics.scaled(24)
    implicitHeight: Theme.metrics.scaled(24)
    Accessible.name: help
    Accessible.description: hint
    MacToolTip {
        text: control.help
        shown: control.hovered
    }
    contentItem: SymbolIcon {
        name: control.symbol
        size: Theme.metrics.scaled(13)
        color: control.isOn ? Theme.color.accent : Theme.color.textSecondary
    }
    background: Rectangle {
        radius: Theme.metrics.scaled(6)
        color: control.hovered ? Theme.color.hoverFill : "transparent"
    }
}
