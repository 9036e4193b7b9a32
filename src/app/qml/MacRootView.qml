import QtQuick
import QtQuick.Controls
import Zelvor

// The main window's content: the main shell (signed out, it shows the empty detail pane), the
// launch view while the authentication state is unknown, the sign-in sheet (which cannot be
// dismissed) while nobody is signed in, and the application's alerts. The launch view exists only
// while it shows; the sheet and the alerts are made when first presented.
Item {
    id: rootView

    signal settingsRequested()

    implicitWidth: Theme.metrics.scaled(720)
    implicitHeight: Theme.metrics.scaled(480)

    MacShellView {
        anchors.fill: parent
        shell: MacApp.shell
        onSettingsRequested: rootView.settingsRequested()
        onSearchRequested: MacApp.session.toggleSearch()
        onSignOutRequested: MacApp.session.signOut()
    }

    Binding {
        target: MacApp.shell
        property: "interfaceSize"
        value: MacApp.interfaceSize
    }

    Loader {
        anchors.fill: parent
        active: MacApp.root.showsLaunchView
        sourceComponent: MacLaunchView {}
    }

    MacPopupLoader {
        wanted: MacApp.root.presentsSignIn
        sourceComponent: MacSheet {
            id: signInSheet

            // It covers the content exactly, below the menu bar, so it needs no dimming around it.
            parent: rootView
            anchors.centerIn: undefined
            x: 0
            y: 0
            Overlay.modal: Item {}
            visible: MacApp.root.presentsSignIn
            width: rootView.width
            height: rootView.height
            padding: 0
            onOpened: MacApp.signInForm.reset()

            MacSignInView {
                objectName: "signInSheet"
                anchors.fill: parent
                active: signInSheet.opened
            }
        }
    }

    MacPopupLoader {
        wanted: MacApp.session.isSignOutAlertPresented
        sourceComponent: MacAlert {
            objectName: "signOutAlert"
            visible: MacApp.session.isSignOutAlertPresented
            title: "Couldn't sign out"
            text: MacApp.session.signOutAlertText
            acceptText: "Try again"
            rejectText: "Cancel"
            onAnswered: (accepted) => MacApp.session.answerSignOutAlert(accepted)
        }
    }

    MacPopupLoader {
        wanted: MacApp.updates.userCheckMessage.length > 0
        sourceComponent: MacAlert {
            objectName: "updateCheckAlert"
            visible: MacApp.updates.userCheckMessage.length > 0
            title: "Software Update"
            text: MacApp.updates.userCheckMessage
            acceptText: MacApp.updates.canInstallFromUserCheck ? "Install" : "OK"
            rejectText: MacApp.updates.canInstallFromUserCheck ? "Later" : ""
            onAnswered: (accepted) => MacApp.updates.answerUserCheck(accepted && MacApp.updates.canInstallFromUserCheck)
        }
    }
}
