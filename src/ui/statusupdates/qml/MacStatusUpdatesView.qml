import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The Status Updates page: the tasks with an update the viewer has not read, by project and day
// bucket, with the task count, refresh and mark-all, the row actions and their confirmations,
// the spinner, empty and error states and the toast. What it shows and does is its
// MacStatusUpdatesPage's; the view lays out and forwards.
Rectangle {
    id: view

    property MacShellController shell
    property MacSession session: null
    property MacScrollMemory scrollMemory: null
    property string userId
    readonly property MacStatusUpdatesPage page: pageHost.page

    objectName: "statusUpdatesPage"
    color: Theme.color.pageBackground

    // The row menu and the duplicate sheet are made on their first use and then kept.
    property MacTaskContextMenu contextMenu: null
    property MacTaskDuplicateSheet duplicateSheet: null
    function made(popup, component) { return popup ? popup : component.createObject(view) }

    MacStatusUpdatesPageHost {
        id: pageHost
        Component.onCompleted: {
            open(view.userId, view.shell)
            attachDuplication(duplication)
            if (!page)
                return
            page.appear()
            if (view.session)
                view.session.takeTaskCommands(page.commands)
        }
        Component.onDestruction: {
            if (!page)
                return
            if (view.session)
                view.session.releaseTaskCommands(page.commands)
            page.disappear()
        }
    }
    Connections {
        target: view.page ? view.page.commands : null
        function onPendingChanged() { view.page.performPendingCommand() }
    }
    MacTaskDuplicationCoordinator { id: duplication }
    MacTaskContextMenuModel { id: menuModel }
    Connections {
        target: view.page
        function onDuplicateRequested(task) {
            view.duplicateSheet = view.made(view.duplicateSheet, duplicateSheetComponent)
            duplication.present(task)
        }
    }
    Component {
        id: contextMenuComponent
        MacTaskContextMenu {
            objectName: "statusUpdatesPage.rowMenu"
            model: menuModel
        }
    }
    Component {
        id: duplicateSheetComponent
        MacTaskDuplicateSheet { coordinator: duplication }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MacFeedPageHeader {
            namePrefix: "statusUpdatesPage"
            title: "Status Updates"
            subtitle: view.page ? view.page.subtitle : ""
            MacPageToolbarButton {
                objectName: "statusUpdatesPage.refresh"
                symbol: "arrow.clockwise"
                help: "Refresh (Ctrl+R)"
                onClicked: view.page.refresh()
            }
            MacPageToolbarButton {
                objectName: "statusUpdatesPage.markAllRead"
                symbol: "envelope.open"
                help: "Mark all as read"
                enabled: view.page !== null && view.page.canMarkAllRead
                onClicked: markAllAlert.open()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                objectName: "statusUpdatesPage.spinner"
                anchors.centerIn: parent
                active: view.page !== null && view.page.content === "spinner"
                sourceComponent: BusyIndicator { running: true }
            }
            Loader {
                anchors.fill: parent
                active: view.page !== null && (view.page.content === "empty" || view.page.content === "error")
                sourceComponent: MacMessageState {
                    objectName: "statusUpdatesPage.message"
                    symbol: view.page.messageSymbol
                    title: view.page.messageTitle
                    message: view.page.messageText
                    hasAction: view.page.content === "error"
                    actionTitle: "Try Again"
                    onActionTriggered: view.page.refresh()
                }
            }
            ListView {
                objectName: "statusUpdatesPage.list"
                anchors.fill: parent
                anchors.leftMargin: Theme.metrics.scaled(20)
                anchors.rightMargin: Theme.metrics.scaled(20)
                visible: view.page !== null && view.page.content === "list"
                clip: true
                spacing: -1
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                model: view.page ? view.page.rows : null
                ScrollBar.vertical: ScrollBar {}
                onContentYChanged: if (view.scrollMemory) view.scrollMemory.recordOffset(contentY - originY, "statusUpdates")
                MacScrollOffsetRestorer {
                    key: "statusUpdates"
                    width: 0
                    height: 0
                    visible: false
                    Accessible.ignored: true
                }
                delegate: MacStatusUpdatesRow {
                    width: ListView.view.width
                    page: view.page
                    onQuickAddRequested: (projectId) => { if (view.shell) view.shell.requestTaskQuickAdd(projectId) }
                    onContextMenuRequested: (taskId, item, position) => {
                        if (!pageHost.prepareRowMenu(menuModel, taskId))
                            return
                        view.contextMenu = view.made(view.contextMenu, contextMenuComponent)
                        view.contextMenu.openAt(item, position)
                    }
                }
                footer: Item { width: 1; height: Theme.metrics.scaled(24) }
            }
            MacStatusToast {
                objectName: "statusUpdatesPage.toast"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: Math.min(implicitWidth, parent.width - Theme.metrics.scaled(40))
                shown: view.page ? view.page.status.length > 0 : false
                message: view.page ? view.page.status : ""
                isError: view.page ? view.page.statusIsError : false
            }
        }
    }

    MacMarkAllReadAlert {
        id: markAllAlert
        message: view.page ? view.page.markAllConfirmationMessage : ""
        onConfirmed: view.page.confirmMarkAllRead()
    }
    MacDestructiveAlert {
        objectName: "statusUpdatesPage.deleteAlert"
        visible: view.page !== null && view.page.isDeleteConfirmPresented
        title: view.page ? view.page.deleteTitle : ""
        message: view.page ? view.page.deleteMessage : ""
        confirmVerb: "Delete"
        onConfirmed: view.page.confirmDelete()
        onCancelled: view.page.cancelDelete()
    }
}
