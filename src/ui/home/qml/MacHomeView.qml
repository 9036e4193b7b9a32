import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// My Home: the greeting with today's date and the open personal task count, the personal
// trackers, the personal tasks with their completed list and the personal projects, with the
// spinner and error states, the delete confirmation and the toast. What it shows and does is
// its MacHomePage's; the view lays out and forwards.
Rectangle {
    id: view

    property MacShellController shell
    property MacSession session: null
    property MacScrollMemory scrollMemory: null
    property string userId
    readonly property MacHomePage page: pageHost.page

    objectName: "homePage"
    color: Theme.color.pageBackground

    MacHomePageHost {
        id: pageHost
        Component.onCompleted: {
            open(view.userId, view.shell)
            if (page)
                page.appear()
        }
        Component.onDestruction: if (page) page.disappear()
    }
    Connections {
        target: view.page
        function onSheetRequested(kind, projectId, label) {
            if (!view.shell)
                return
            // The personal project sheet is the page's own; the composer is the window's.
            if (kind === "task")
                view.shell.requestPersonalTaskQuickAdd(projectId, label)
        }
    }
    // The window's composer closes on its own; the page forgets the one it asked for.
    Connections {
        target: view.shell
        ignoreUnknownSignals: true
        function onDialogsChanged() {
            if (view.page && view.page.hasSheet && !view.page.isProjectSheetPresented
                    && !view.shell.isQuickAddPresented)
                view.page.sheetDismissed()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MacFeedPageHeader {
            namePrefix: "homePage"
            title: "Personal Tasks"
            subtitle: view.page ? view.page.countLine : ""
            MacPageToolbarButton {
                objectName: "homePage.refresh"
                symbol: "arrow.clockwise"
                help: "Refresh (Ctrl+R)"
                onClicked: view.page.refresh()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                objectName: "homePage.spinner"
                anchors.centerIn: parent
                active: view.page !== null && view.page.content === "spinner"
                sourceComponent: BusyIndicator { running: true }
            }
            Loader {
                anchors.fill: parent
                active: view.page !== null && view.page.content === "error"
                sourceComponent: MacMessageState {
                    objectName: "homePage.message"
                    symbol: "exclamationmark.triangle"
                    title: "Could not load My Home"
                    message: view.page.errorText
                    hasAction: true
                    actionTitle: "Try Again"
                    onActionTriggered: view.page.refresh()
                }
            }
            ListView {
                id: homeList
                objectName: "homePage.list"
                anchors.fill: parent
                anchors.leftMargin: Theme.metrics.scaled(20)
                anchors.rightMargin: Theme.metrics.scaled(20)
                visible: view.page !== null && view.page.content === "page"
                clip: true
                spacing: -1
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                model: view.page ? view.page.rows : null
                ScrollBar.vertical: ScrollBar {}
                onContentYChanged: if (view.scrollMemory) view.scrollMemory.recordOffset(contentY - originY, "home")
                MacScrollOffsetRestorer {
                    key: "home"
                    width: 0
                    height: 0
                    visible: false
                    Accessible.ignored: true
                }
                header: MacHomeHeader {
                    width: ListView.view.width
                    page: view.page
                }
                delegate: MacHomeRow {
                    width: ListView.view.width
                    page: view.page
                    onProjectMenuRequested: (projectId, item) => {
                        projectMenu.projectId = projectId
                        projectMenu.popup(item, 0, item.height)
                    }
                }
                footer: Item { width: 1; height: Theme.metrics.scaled(24) }
                // The completed band's toggle shows its rows with the standard motion: they fade
                // in and the rows below move in step, for as long as the page says that motion
                // lasts. Only that toggle moves rows (the eye and the arrival of completed tasks do
                // not). Leaving rows go at once: a task moving between sections must not show
                // twice. A fade cut short is finished when its row moves.
                add: Transition {
                    enabled: view.page !== null && view.page.animatesRows
                    MotionNumberAnimation { property: "opacity"; from: 0; to: 1; standard: true }
                }
                displaced: Transition {
                    enabled: view.page !== null && view.page.animatesRows
                    MotionNumberAnimation { property: "y"; standard: true }
                    MotionNumberAnimation { property: "opacity"; to: 1; standard: true }
                }
            }
            MacStatusToast {
                objectName: "homePage.toast"
                standardMotion: true
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: Math.min(implicitWidth, parent.width - Theme.metrics.scaled(40))
                shown: view.page ? view.page.status.length > 0 : false
                message: view.page ? view.page.status : ""
                isError: true
            }
        }
    }

    Menu {
        id: projectMenu
        objectName: "homePage.projectMenu"
        property string projectId
        MacPlainMenuItem {
            objectName: "homeProjectMenu.delete"
            text: "Delete Project"
            symbol: "trash"
            destructive: true
            onTriggered: view.page.requestProjectDeletion(projectMenu.projectId)
        }
    }

    MacPopupLoader {
        wanted: view.page !== null && view.page.isProjectSheetPresented
        sourceComponent: MacPersonalProjectSheet {
            objectName: "homePage.personalProjectSheet"
            visible: view.page !== null && view.page.isProjectSheetPresented
            creator: view.page ? view.page.projectCreator : null
            onDone: view.page.sheetDismissed()
        }
    }

    MacDestructiveAlert {
        objectName: "homePage.deleteAlert"
        visible: view.page !== null && view.page.isDeleteConfirmPresented
        title: view.page ? view.page.deleteTitle : ""
        message: view.page ? view.page.deleteMessage : ""
        confirmVerb: "Delete"
        onConfirmed: view.page.confirmDeletion()
        onCancelled: view.page.cancelDeletion()
    }
}
