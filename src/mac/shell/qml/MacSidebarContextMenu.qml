import QtQuick
import QtQuick.Controls
import Zelvor

// A context menu built from the items the shell computes (buttons, dividers and one level of
// submenus), opened at the pointer. A chosen button hands its action and argument to `handler`.
Menu {
    id: menu

    property var handler: null
    property var built: []

    function present(items, onTriggered) {
        clearItems()
        handler = onTriggered
        for (const item of items)
            add(menu, item)
        if (count > 0)
            popup()
    }

    function add(target, item) {
        let made
        if (item.kind === "divider") {
            made = separatorComponent.createObject(null)
            target.addItem(made)
        } else if (item.kind === "submenu") {
            made = submenuComponent.createObject(null, { title: item.title })
            for (const child of item.children)
                add(made, child)
            target.addMenu(made)
        } else {
            made = itemComponent.createObject(null, { text: item.title, symbol: item.symbol,
                                                      destructive: item.destructive,
                                                      actionCode: item.action, argument: item.argument })
            target.addItem(made)
        }
        built.push(made)
    }

    function clearItems() {
        while (count > 0)
            takeItem(0)
        for (const made of built)
            made.destroy()
        built = []
    }

    Component {
        id: separatorComponent
        MenuSeparator {}
    }
    Component {
        id: submenuComponent
        Menu {}
    }
    Component {
        id: itemComponent
        MenuItem {
            id: entry

            property string symbol
            property bool destructive: false
            property int actionCode
            property string argument

            objectName: "contextMenuItem." + text
            onTriggered: if (menu.handler) menu.handler(actionCode, argument)
            contentItem: Row {
                spacing: Theme.metrics.scaled(8)
                leftPadding: Theme.metrics.scaled(4)
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: entry.symbol.length > 0
                    name: entry.symbol
                    size: Theme.metrics.scaled(12)
                    color: entry.destructive ? Theme.color.destructive : Theme.color.textSecondary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.text
                    textFormat: Text.PlainText
                    color: entry.destructive ? Theme.color.destructive : Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                }
            }
        }
    }
}
