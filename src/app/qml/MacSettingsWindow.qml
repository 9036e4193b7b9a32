import QtQuick
import QtQuick.Window
import Zelvor

// The Settings window: one instance, raised when opened again, at a fixed size. Signed out it
// says so; signed in it shows the tab view of the user at the current interface size, made anew
// (back on Profile, with fresh models) whenever either changes.
Window {
    id: settings

    // The shell, which MacApp hands to QML as a plain object (its type is not declared to QML).
    readonly property MacShellController shell: MacApp.shell
    readonly property string identity: shell.isSignedIn && shell.userIdText.length > 0
        ? shell.userIdText.toUpperCase() + "#" + MacApp.interfaceSize : ""

    objectName: "settingsWindow"
    title: "Settings"
    width: Theme.metrics.scaled(720)
    height: Theme.metrics.scaled(640)
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    color: Theme.color.pageBackground

    function present() {
        show()
        raise()
        requestActivate()
    }

    onIdentityChanged: {
        tabsLoader.active = false
        tabsLoader.active = identity.length > 0
    }

    MacMessageState {
        objectName: "settingsSignedOut"
        anchors.fill: parent
        visible: settings.identity.length === 0
        symbol: "person.crop.circle.badge.questionmark"
        title: "Not signed in"
        message: "Sign in on the main window to change your settings."
    }

    Loader {
        id: tabsLoader

        anchors.fill: parent
        active: settings.identity.length > 0
        sourceComponent: Component {
            MacSettingsTabsView {
                identity: settings.identity
            }
        }
    }
}
