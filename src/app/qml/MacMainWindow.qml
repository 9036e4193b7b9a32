import QtQuick
import QtQuick.Controls
import Zelvor

// The main window "main": the root view under the application's menu bar, and the Settings
// window, opened with Ctrl+, from the bar's File menu (one instance, made when first opened).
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

    function presentSettings() {
        settingsWindow.active = true
        const settings = settingsWindow.item as MacSettingsWindow
        settings.present()
    }

    menuBar: MacAppMenuBar {
        onSettingsRequested: window.presentSettings()
    }

    MacRootView {
        id: root

        anchors.fill: parent
        onSettingsRequested: window.presentSettings()
    }

    Loader {
        id: settingsWindow

        active: false
        sourceComponent: Component {
            MacSettingsWindow {}
        }
    }
}
