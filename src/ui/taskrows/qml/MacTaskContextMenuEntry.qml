import QtQuick
import QtQuick.Controls
import Zelvor

// One entry of the task context menu placed into `menu`: a menu item, a separator, a section
// header or a submenu whose own entries are placed the same way. `model` receives every choice.
// What it creates belongs to the menu it goes into (items to the menu's content, submenus to the
// menu), so it goes with that menu: nothing of a page's menus, nor the textures of their
// indicators, outlives the page.
QtObject {
    id: root

    property Menu menu
    property MacTaskContextMenuModel model
    property var entry
    property var created: null

    function attach(index) {
        if (entry.kind === "separator") {
            created = separatorItem.createObject(menu.contentItem)
            menu.insertItem(index, created)
        } else if (entry.kind === "submenu") {
            created = submenuItem.createObject(menu, { title: entry.title, enabled: entry.enabled,
                                                       objectName: "taskMenu." + entry.id })
            created.fill(entry.children)
            menu.insertMenu(index, created)
            // The item that opens the submenu is the menu's delegate, made by the menu.
            const opener = menu.itemAt(index) as MacPlainMenuItem
            if (opener)
                opener.symbol = entry.symbol
        } else {
            created = itemFor(entry).createObject(menu.contentItem, { entry: entry })
            menu.insertItem(index, created)
        }
    }

    function itemFor(entry) {
        return entry.kind === "section" ? sectionItem : actionItem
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
        MacDividerMenuSeparator {
            objectName: "taskMenu.separator"
        }
    }

    property Component actionItem: Component {
        MacPlainMenuItem {
            id: item
            property var entry
            objectName: "taskMenu." + (entry.id.length > 0 ? entry.id : entry.title)
            text: entry.title
            symbol: entry.symbol
            destructive: entry.destructive
            enabled: entry.enabled && (entry.kind === "action" || entry.kind === "toggle")
            checkable: entry.kind === "toggle"
            checked: entry.checked
            onTriggered: root.model.choose(entry.id)
        }
    }

    // A group's heading: its label, and the group's tag ("EXT") as a tinted pill.
    property Component sectionItem: Component {
        MacPlainMenuItem {
            id: heading
            property var entry
            objectName: "taskMenu." + entry.title
            enabled: false
            Accessible.name: DesignText.groupHeadingName(entry.title, entry.badge.length > 0)
            contentItem: Row {
                spacing: Theme.metrics.scaled(4)
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: heading.entry.title
                    textFormat: Text.PlainText
                    color: Theme.color.textSecondary
                    font.weight: Font.DemiBold
                    Accessible.ignored: true
                }
                MacTintedPill {
                    objectName: "taskMenuBadge." + heading.entry.title
                    anchors.verticalCenter: parent.verticalCenter
                    visible: heading.entry.badge.length > 0
                    text: heading.entry.badge
                }
            }
        }
    }

    property Component submenuItem: Component {
        MacFittedMenu {
            id: submenu
            function fill(children) {
                for (let i = 0; i < children.length; ++i) {
                    const child = children[i]
                    if (child.kind === "separator")
                        submenu.addItem(root.separatorItem.createObject(submenu.contentItem))
                    else
                        submenu.addItem(root.itemFor(child).createObject(submenu.contentItem, { entry: child }))
                }
            }
        }
    }
}
