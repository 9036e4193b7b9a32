import QtQuick
import QtQuick.Controls
import Zelvor

// The menu bar: every command with its Ctrl shortcut. Commands that act on a workspace are
// enabled only while somebody is signed in; the shortcuts of task commands never reach a page
// while a text field has the keyboard, because text fields take their keys first.
MenuBar {
    id: bar

    signal settingsRequested()

    readonly property var commands: MacApp.commands

    Menu {
        title: qsTr("&File")

        Action {
            text: qsTr("New Task")
            shortcut: bar.commands.newTaskShortcut
            enabled: bar.commands.signedInCommandsEnabled
            onTriggered: bar.commands.newTask()
        }
        Action {
            text: qsTr("New Project")
            shortcut: bar.commands.newProjectShortcut
            enabled: bar.commands.signedInCommandsEnabled
            onTriggered: bar.commands.newProject()
        }
        MenuSeparator {}
        Action {
            text: qsTr("Settings…")
            onTriggered: bar.settingsRequested()
        }
        MenuSeparator {}
        Action {
            text: qsTr("Quit")
            shortcut: StandardKey.Quit
            onTriggered: Qt.quit()
        }
    }

    Menu {
        id: viewMenu

        title: qsTr("&View")

        Action {
            text: qsTr("Search Tasks…")
            shortcut: bar.commands.searchShortcut
            enabled: bar.commands.signedInCommandsEnabled
            onTriggered: bar.commands.searchTasks()
        }
        Action {
            text: qsTr("Refresh")
            shortcut: bar.commands.refreshShortcut
            enabled: bar.commands.signedInCommandsEnabled
            onTriggered: bar.commands.refresh()
        }
        MenuSeparator {}
        // One item per visible surface, after the three items above.
        Instantiator {
            model: bar.commands.surfaceCommands
            delegate: MenuItem {
                id: surfaceItem

                property string surfaceId: model.surfaceId
                property string surfaceShortcut: model.shortcut

                text: model.title
                enabled: bar.commands.signedInCommandsEnabled
                onTriggered: bar.commands.showSurface(surfaceItem.surfaceId)

                Shortcut {
                    sequence: surfaceItem.surfaceShortcut
                    enabled: surfaceItem.enabled && sequence.length > 0
                    context: Qt.ApplicationShortcut
                    onActivated: surfaceItem.triggered()
                }
            }
            onObjectAdded: (index, item) => viewMenu.insertItem(index + 3, item)
            onObjectRemoved: (index, item) => viewMenu.removeItem(item)
        }
    }

    Menu {
        title: qsTr("&Account")

        Action {
            text: qsTr("Sign Out")
            enabled: bar.commands.signedInCommandsEnabled
            onTriggered: bar.commands.signOut()
        }
    }

    Menu {
        title: qsTr("&Help")

        Action {
            text: qsTr("Zelvor on the Web")
            onTriggered: bar.commands.openWebApplication()
        }
        Action {
            text: qsTr("Check for Updates…")
            onTriggered: bar.commands.checkForUpdates()
        }
    }
}
