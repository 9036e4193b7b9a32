import QtQuick
import QtQuick.Controls
import Zelvor

// One entry of the task context menu placed into `menu`: a menu item, a separator, a section
// header or a submenu whose own entries are placed the same way. `model` receives every choice.
QtObject {
    id: root

    property Menu menu
    property MacTaskContextMenuModel model
    property var entry
    property var created: null

    function attach(index) {
        if (entry.kind === "separator") {
            created = separatorItem.createObject(null)
            menu.insertItem(index, created)
        } else if (entry.kind === "submenu") {
            created = submenuItem.createObject(null, { title: entry.title, enabled: entry.enabled })
            created.fill(entry.children)
            menu.insertMenu(index, created)
        } else {
            created = actionItem.createObject(null, { entry: entry })
            menu.insertItem(index, created)
        }
    }

    function detach() {
        if (!created)
            return
        // The menu destroys what it removes.
        if (entry.kind === "submenu")
            menu.removeMenu(created)
        else
            menu.removeItem(created)
        created = null
    }

    property Component separatorItem: Component {
        MenuSeparator {}
    }

    property Component actionItem: Component {
        MenuItem {
            id: item
            property var entry
            objectName: "taskMenu." + (entry.id.length > 0 ? entry.id : entry.title)
            text: entry.kind === "section" && entry.badge.length > 0 ? entry.title + "  " + entry.badge : entry.title
            enabled: entry.enabled && (entry.kind === "action" || entry.kind === "toggle")
            checkable: entry.kind === "toggle"
            checked: entry.checked
            font.weight: entry.kind === "section" ? Font.DemiBold : Font.Normal
            palette.buttonText: entry.destructive ? Theme.color.destructive : Theme.color.textPrimary
            Accessible.name: entry.title
            onTriggered: root.model.choose(entry.id)
        }
    }

    property Component submenuItem: Component {
        Menu {
            id: submenu
            function fill(children) {
                for (let i = 0; i < children.length; ++i) {
                    const child = children[i]
                    if (child.kind === "separator")
                        submenu.addItem(root.separatorItem.createObject(null))
                    else
                        submenu.addItem(root.actionItem.createObject(null, { entry: child }))
                }
            }
        }
    }
}
