import QtQuick
import QtQuick.Controls
import Zelvor

// The main window's content once the authentication state is known: the sidebar beside the
// detail pane, and the shell's sheets and alerts (each made when first presented). Everything it
// shows comes from `shell` (MacShellController); it only lays out and forwards.
Item {
    id: view

    objectName: "mainShell"
    required property MacShellController shell
    // The session's search toggle, sign-out and settings, handed in by the root view.
    signal settingsRequested()
    signal searchRequested()
    signal signOutRequested()

    SplitView {
        id: split

        anchors.fill: parent
        orientation: Qt.Horizontal
        handle: Rectangle {
            implicitWidth: 1
            color: Theme.color.divider
        }

        MacSidebar {
            SplitView.minimumWidth: 200
            SplitView.preferredWidth: 240
            SplitView.maximumWidth: 320
            shell: view.shell
            onSettingsRequested: view.settingsRequested()
            onSearchRequested: view.searchRequested()
            onSignOutRequested: view.signOutRequested()
        }

        MacShellDetailPane {
            SplitView.fillWidth: true
            SplitView.minimumWidth: Theme.metrics.scaled(520)
            shell: view.shell
        }
    }

    // Search over the whole window while the session presents it for a signed-in user: made
    // anew for each presentation, so it opens empty.
    readonly property MacSession session: MacApp.session
    Loader {
        objectName: "searchPanelLoader"
        active: view.session.isSearchPresented && view.shell.isSignedIn
        sourceComponent: MacSearchPanelView {
            shell: view.shell
            session: view.session
        }
    }

    MacPopupLoader {
        wanted: view.shell.sectionSheet.isPresented
        sourceComponent: MacNameSheet {
            objectName: "sectionNameSheet"
            form: view.shell.sectionSheet
        }
    }

    MacPopupLoader {
        wanted: view.shell.projectRenameSheet.isPresented
        sourceComponent: MacNameSheet {
            objectName: "projectRenameSheet"
            form: view.shell.projectRenameSheet
        }
    }

    MacPopupLoader {
        wanted: view.shell.isSectionDeletionPresented
        sourceComponent: MacDestructiveAlert {
            objectName: "deleteSectionAlert"
            visible: view.shell.isSectionDeletionPresented
            title: "Delete section"
            message: view.shell.sectionDeletionMessage
            confirmVerb: "Delete"
            onConfirmed: view.shell.confirmSectionDeletion()
            onCancelled: view.shell.dismissSectionDeletion()
        }
    }

    MacPopupLoader {
        wanted: view.shell.isProjectDeletionPresented
        sourceComponent: MacDestructiveAlert {
            objectName: "deleteProjectAlert"
            visible: view.shell.isProjectDeletionPresented
            title: view.shell.projectDeletionTitle
            message: view.shell.projectDeletionMessage
            confirmVerb: "Delete"
            onConfirmed: view.shell.confirmProjectDeletion()
            onCancelled: view.shell.dismissProjectDeletion()
        }
    }

    MacPopupLoader {
        wanted: view.shell.isSidebarErrorPresented
        sourceComponent: MacAlert {
            objectName: "sidebarErrorAlert"
            visible: view.shell.isSidebarErrorPresented
            title: "Sidebar"
            text: view.shell.sidebarErrorMessage
            acceptText: "OK"
            onAnswered: view.shell.dismissSidebarError()
        }
    }

    MacPopupLoader {
        wanted: view.shell.isQuickAddPresented
        sourceComponent: MacQuickAddSheet {
            shell: view.shell
            visible: view.shell.isQuickAddPresented
        }
    }

    MacPopupLoader {
        wanted: view.shell.quickAddError.length > 0
        sourceComponent: MacAlert {
            objectName: "quickAddErrorAlert"
            visible: view.shell.quickAddError.length > 0
            title: "New Task"
            text: view.shell.quickAddError
            acceptText: "OK"
            onAnswered: view.shell.dismissQuickAddError()
        }
    }

    MacPopupLoader {
        wanted: view.shell.isNewProjectPresented
        sourceComponent: MacNewProjectSheet {
            visible: view.shell.isNewProjectPresented
            userId: view.shell.userIdText
            sectionId: view.shell.newProjectSectionId()
            onCreated: (groupId) => view.shell.projectCreatedIn(groupId)
            onDone: view.shell.closeNewProject()
        }
    }

    MacPopupLoader {
        wanted: view.shell.isPersonalProjectPresented
        sourceComponent: MacPersonalProjectSheet {
            visible: view.shell.isPersonalProjectPresented
            onDone: view.shell.closePersonalProject()
        }
    }
}
