import QtQuick
import QtQuick.Controls
import Zelvor

// The item of every menu: an optional symbol, the title drawn as plain text, a check mark while
// a checkable item is checked, and the arrow of a submenu. Titles that carry names from other
// people (projects, people, files) show literally; markup in them never loads what it names.
// (The stock item formats its title automatically.) Menus take it as their `delegate` too, so
// the items that open submenus draw their titles the same way. Its colours are the theme's, read
// directly: a palette handed down into a popup does not follow a later change of appearance, so
// items made in one appearance would keep its colours in the other.
MenuItem {
    id: item

    property string symbol
    property bool destructive: false

    readonly property color foreground: destructive && enabled ? Theme.color.destructive : Theme.color.textPrimary
    readonly property real markWidth: checkable ? Theme.metrics.scaled(16) : 0

    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
    implicitWidth: Math.max(Theme.metrics.scaled(180), implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Theme.metrics.scaled(26)
    leftPadding: Theme.metrics.scaled(8)
    rightPadding: Theme.metrics.scaled(8) + (subMenu ? Theme.metrics.scaled(14) : 0)
    Accessible.name: text

    indicator: SymbolIcon {
        x: item.leftPadding
        y: (item.height - height) / 2
        visible: item.checkable && item.checked
        name: "checkmark"
        size: Theme.metrics.scaled(11)
        weight: Font.DemiBold
        color: item.foreground
    }
    arrow: SymbolIcon {
        x: item.width - width - Theme.metrics.scaled(8)
        y: (item.height - height) / 2
        visible: item.subMenu !== null
        name: "chevron.right"
        size: Theme.metrics.scaled(10)
        color: Theme.color.textSecondary
    }
    // The title keeps its natural width in the item's implicit width and elides only when the menu
    // gives the item less than that.
    contentItem: Item {
        implicitWidth: titleText.x + titleText.implicitWidth
        implicitHeight: Math.max(symbolIcon.implicitHeight, titleText.implicitHeight)
        opacity: item.enabled ? 1 : 0.45
        SymbolIcon {
            id: symbolIcon
            x: item.markWidth
            anchors.verticalCenter: parent.verticalCenter
            visible: item.symbol.length > 0
            name: item.symbol
            size: Theme.metrics.scaled(12)
            color: item.destructive && item.enabled ? Theme.color.destructive : Theme.color.textSecondary
        }
        Text {
            id: titleText
            objectName: "menuItemText"
            x: item.markWidth + (symbolIcon.visible ? symbolIcon.width + Theme.metrics.scaled(8) : 0)
            width: Math.min(implicitWidth, Math.max(0, parent.width - x))
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: item.font
            color: item.foreground
        }
    }
    background: Rectangle {
        color: (item.down || item.highlighted) && item.enabled ? Theme.color.hoverFill : "transparent"
        radius: Theme.metrics.scaled(4)
    }
}
