import QtQuick
import QtQuick.Controls
import Zelvor

// The main window's content: the main shell (signed out, it shows the empty detail pane), the
// launch view while the authentication state is unknown, the sign-in sheet (which cannot be
// dismissed) while nobody is signed in, and the application's alerts. The launch view exists only
// while it shows; the sheet and the alerts are made when first presented.
Item {
    id: rootView

    // The application's services this view binds.
    readonly property MacSession session: MacApp.session
    readonly property MacRootController rootState: MacApp.root
    readonly property MacAppUpdateChecker updates: MacApp.updates
    readonly property MacSignInForm signInForm: MacApp.signInForm

    signal settingsRequested()

    implicitWidth: Theme.metrics.scaled(720)
    implicitHeight: Theme.metrics.scaled(480)

    MacShellView {
        anchors.fill: parent
        shell: MacApp.shell
        onSettingsRequested: rootView.settingsRequested()
        onSearchRequested: rootView.session.toggleSearch()
        onSignOutRequested: rootView.session.signOut()
    }

    Binding {
        target: MacApp.shell
        property: "interfaceSize"
        value: MacApp.interfaceSize
    }

    Loader {
        anchors.fill: parent
        active: rootView.rootState.showsLaunchView
        sourceComponent: MacLaunchView {}
    }

    MacPopupLoader {
        wanted: rootView.rootState.presentsSignIn
        sourceComponent: MacSheet {
            id: signInSheet

            // It covers the content exactly, below the menu bar, so it needs no dimming around it.
            parent: rootView
            anchors.centerIn: undefined
            x: 0
            y: 0
            Overlay.modal: Item {}
            visible: rootView.rootState.presentsSignIn
            width: rootView.width
            height: rootView.height
            padding: 0
            onOpened: rootView.signInForm.reset()

            MacSignInView {
                objectName: "signInSheet"
                anchors.fill: parent
                active: signInSheet.opened
            }
        }
    }

    MacPopupLoader {
        wanted: rootView.session.isSignOutAlertPresented
        sourceComponent: MacAlert {
            objectName: "signOutAlert"
            visible: rootView.session.isSignOutAlertPresented
            title: "Couldn't sign out"
            text: rootView.session.signOutAlertText
            acceptText: "Try again"
            rejectText: "Cancel"
            onAnswered: (accepted) => rootView.session.answerSignOutAlert(accepted)
        }
    }

    MacPopupLoader {
        wanted: rootView.updates.userCheckMessage.length > 0
        sourceComponent: MacAlert {
            objectName: "updateCheckAlert"
            visible: rootView.updates.userCheckMessage.length > 0
            title: "Software Update"
            text: rootView.updates.userCheckMessage
            acceptText: rootView.updates.canInstallFromUserCheck ? "Install" : "OK"
            rejectText: rootView.updates.canInstallFromUserCheck ? "Later" : ""
            onAnswered: (accepted) => rootView.updates.answerUserCheck(accepted && rootView.updates.canInstallFromUserCheck)
        }
    }
}
