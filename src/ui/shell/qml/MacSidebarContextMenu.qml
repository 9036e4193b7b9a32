import QtQuick
import QtQuick.Controls
import Zelvor

// A context menu built from the items the shell computes (buttons, dividers and one level of
// submenus), opened at the pointer. A chosen button hands its action and argument to `handler`.
// What it makes belongs to the menu it goes into (items to that menu's content, submenus to the
// menu), so it is destroyed with this menu rather than left to the script engine until quit.
Menu {
    id: sidebarMenu

    property var handler: null
    property var built: []

    // Opens beside `anchor` at `position` (in its coordinates).
    function present(items, onTriggered, anchor, position) {
        clearItems()
        handler = onTriggered
        for (const item of items)
            add(sidebarMenu, item)
        if (count > 0)
            popup(anchor, position.x, position.y)
    }

    palette.window: Theme.color.popoverBackground
    palette.base: Theme.color.popoverBackground
    palette.windowText: Theme.color.textPrimary
    palette.text: Theme.color.textPrimary
    palette.light: Theme.color.hoverFill
    palette.midlight: Theme.color.hoverFill
    palette.mid: Theme.color.border
    palette.dark: Theme.color.textSecondary
    background: Rectangle {
        implicitWidth: Theme.metrics.scaled(200)
        radius: Theme.metrics.scaled(8)
        color: Theme.color.popoverBackground
        border.color: Theme.color.border
        border.width: 1
    }

    function add(target, item) {
        let made
        if (item.kind === "divider") {
            made = separatorComponent.createObject(target.contentItem)
            target.addItem(made)
        } else if (item.kind === "submenu") {
            made = submenuComponent.createObject(target, { title: item.title, symbol: item.symbol || "" })
            for (const child of item.children)
                add(made, child)
            target.addMenu(made)
        } else {
            made = itemComponent.createObject(target.contentItem, { text: item.title, symbol: item.symbol,
                                                                    destructive: item.destructive,
                                                                    actionCode: item.action,
                                                                    argument: item.argument })
            target.addItem(made)
        }
        built.push(made)
    }

    // The submenus made here carry a symbol; any other has none.
    function symbolOf(submenu) {
        return submenu.symbol !== undefined ? submenu.symbol : ""
    }

    function clearItems() {
        while (count > 0)
            takeItem(0)
        for (const made of built)
            made.destroy()
        built = []
    }

    // The item that opens a submenu ("Move to").
    delegate: MacPlainMenuItem {
        objectName: "contextMenuItem." + text
        symbol: subMenu ? sidebarMenu.symbolOf(subMenu) : ""
    }

    Component {
        id: separatorComponent
        MacDividerMenuSeparator {}
    }
    Component {
        id: submenuComponent
        Menu {
            property string symbol
            palette: sidebarMenu.palette
            background: Rectangle {
                implicitWidth: Theme.metrics.scaled(180)
                radius: Theme.metrics.scaled(8)
                color: Theme.color.popoverBackground
                border.color: Theme.color.border
                border.width: 1
            }
        }
    }

    Component {
        id: itemComponent
        MacPlainMenuItem {
            property int actionCode
            property string argument

            objectName: "contextMenuItem." + text
            onTriggered: if (sidebarMenu.handler) sidebarMenu.handler(actionCode, argument)
        }
    }
}
