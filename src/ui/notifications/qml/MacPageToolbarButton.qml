import QtQuick
import Zelvor

// A symbol button of a page header's toolbar, with its help as tooltip and accessible name.
MacPressableButton {
    id: button

    property string symbol

    implicitWidth: Theme.metrics.scaled(28)
    implicitHeight: Theme.metrics.scaled(28)
    Accessible.name: help
    opacity: enabled ? 1 : 0.4
    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            name: button.symbol
            size: Theme.metrics.scaled(15)
            color: Theme.color.textSecondary
        }
    }
}
