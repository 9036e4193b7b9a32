import QtQuick
import QtQuick.Controls
import Zelvor

// The main window "main": the root view under the application's menu bar, and the Settings
// window, opened with Ctrl+, (one instance).
ApplicationWindow {
    id: window

    objectName: "mainWindow"
    width: 1100
    height: 740
    minimumWidth: root.implicitWidth
    minimumHeight: root.implicitHeight
    visible: true
    title: "Zelvor"
    color: Theme.color.pageBackground
    font.family: Theme.textFontFamily

    menuBar: MacAppMenuBar {
        onSettingsRequested: settingsWindow.present()
    }

    MacRootView {
        id: root

        anchors.fill: parent
        onSettingsRequested: settingsWindow.present()
    }

    MacSettingsWindow {
        id: settingsWindow
    }

    Shortcut {
        sequence: MacApp.commands.settingsShortcut
        context: Qt.ApplicationShortcut
        onActivated: settingsWindow.present()
    }
}
