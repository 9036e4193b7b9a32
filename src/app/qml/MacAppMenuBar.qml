import QtQuick
import QtQuick.Controls
import Zelvor

// The menu bar: every command with its Ctrl shortcut. Commands that act on a workspace are
// enabled only while somebody is signed in; the shortcuts of task commands never reach a page
// while a text field has the keyboard, because text fields take their keys first.
MenuBar {
    id: bar

    signal settingsRequested()

    // The application's commands, Task menu and main window (given in their place by the bar's tests).
    property MacCommands commands: MacApp.commands
    property MacTaskCommandItems taskItems: MacApp.taskCommandItems
    property QuickMainWindow mainWindow: MacApp.mainWindow
    // While a text field has the keyboard the task shortcuts stand back and the field keeps its keys.
    readonly property bool taskKeysActive: !(bar.mainWindow && bar.mainWindow.textInputHasKeyboard)

    // The bar takes the theme's colours in both appearances (the menus carry their own).
    palette.button: Theme.color.sidebarBackground
    palette.buttonText: Theme.color.textPrimary
    palette.mid: Theme.color.subtleFill

    MacMenu {
        title: "&File"

        Action {
            text: "New Task"
            shortcut: bar.commands.newTaskShortcut
            enabled: bar.commands.signedInCommandsEnabled
            onTriggered: bar.commands.newTask()
        }
        Action {
            text: "New Project"
            shortcut: bar.commands.newProjectShortcut
            enabled: bar.commands.signedInCommandsEnabled
            onTriggered: bar.commands.newProject()
        }
        MacMenuSeparator {}
        Action {
            text: "Settings…"
            shortcut: bar.commands.settingsShortcut
            onTriggered: bar.settingsRequested()
        }
        MacMenuSeparator {}
        Action {
            text: "Quit"
            // Written out: the item shows the action's shortcut as text, and a standard key is a number.
            shortcut: "Ctrl+Q"
            onTriggered: Qt.quit()
        }
    }

    MacMenu {
        id: viewMenu

        title: "&View"

        Action {
            text: "Search Tasks…"
            shortcut: bar.commands.searchShortcut
            enabled: bar.commands.signedInCommandsEnabled
            onTriggered: bar.commands.searchTasks()
        }
        MacMenuSeparator {}
        // One item per visible surface, after the two entries above and before "Refresh", made
        // with the menu's other items.
        Instantiator {
            active: viewMenu.filled
            model: bar.commands.surfaceCommands
            delegate: MacMenuItem {
                id: surfaceItem

                required property string surfaceId
                required property string title
                required property string shortcut

                text: surfaceItem.title
                shortcutText: surfaceItem.shortcut
                enabled: bar.commands.signedInCommandsEnabled
                onTriggered: bar.commands.showSurface(surfaceItem.surfaceId)
            }
            onObjectAdded: (index, item) => viewMenu.insertItem(index + 2, item)
            onObjectRemoved: (index, item) => viewMenu.removeItem(item)
        }
        // Their shortcuts, from the start.
        Instantiator {
            model: bar.commands.surfaceCommands
            delegate: Shortcut {
                required property string surfaceId
                required property string shortcut

                sequence: shortcut
                enabled: bar.commands.signedInCommandsEnabled && sequence.length > 0
                context: Qt.ApplicationShortcut
                onActivated: bar.commands.showSurface(surfaceId)
            }
        }
        MacMenuSeparator {}
        Action {
            text: "Refresh"
            shortcut: bar.commands.refreshShortcut
            enabled: bar.commands.signedInCommandsEnabled
            onTriggered: bar.commands.refresh()
        }
    }

    MacMenu {
        title: "&Task"

        Action {
            text: bar.taskItems.expandTitle
            shortcut: bar.taskKeysActive ? bar.taskItems.expandShortcut : ""
            enabled: bar.taskItems.expandEnabled
            onTriggered: bar.taskItems.choose("toggleExpanded")
        }
        Action {
            text: bar.taskItems.renameTitle
            enabled: bar.taskItems.renameEnabled
            onTriggered: bar.taskItems.choose("rename")
        }
        Action {
            text: bar.taskItems.duplicateTitle
            enabled: bar.taskItems.duplicateEnabled
            onTriggered: bar.taskItems.choose("duplicate")
        }
        MacMenuSeparator {}
        Action {
            text: bar.taskItems.selectModeTitle
            shortcut: bar.taskKeysActive ? bar.taskItems.selectModeShortcut : ""
            enabled: bar.taskItems.selectModeEnabled
            onTriggered: bar.taskItems.choose("toggleSelectMode")
        }
        Action {
            text: bar.taskItems.selectAllTitle
            shortcut: bar.taskKeysActive ? bar.taskItems.selectAllShortcut : ""
            enabled: bar.taskItems.selectAllEnabled
            onTriggered: bar.taskItems.choose("selectAll")
        }
        MacMenuSeparator {}
        Action {
            text: bar.taskItems.completeTitle
            shortcut: bar.taskKeysActive ? bar.taskItems.completeShortcut : ""
            enabled: bar.taskItems.completeEnabled
            onTriggered: bar.taskItems.choose("toggleComplete")
        }
        Action {
            text: bar.taskItems.priorityTitle
            shortcut: bar.taskKeysActive ? bar.taskItems.priorityShortcut : ""
            enabled: bar.taskItems.priorityEnabled
            onTriggered: bar.taskItems.choose("togglePriority")
        }
        MacMenuSeparator {}
        Action {
            text: bar.taskItems.deleteTitle
            shortcut: bar.taskKeysActive ? bar.taskItems.deleteShortcut : ""
            enabled: bar.taskItems.deleteEnabled
            onTriggered: bar.taskItems.choose("requestDelete")
        }
    }

    MacMenu {
        title: "&Account"

        Action {
            text: "Sign Out"
            enabled: bar.commands.signedInCommandsEnabled
            onTriggered: bar.commands.signOut()
        }
    }

    MacMenu {
        title: "&Help"

        Action {
            text: "Zelvor on the Web"
            onTriggered: bar.commands.openWebApplication()
        }
        Action {
            text: "Check for Updates…"
            onTriggered: bar.commands.checkForUpdates()
        }
    }
}
