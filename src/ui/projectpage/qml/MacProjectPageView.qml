import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The project page: the header with its toolbar, the task column (bands, rows, the empty state and
// the completed group) beside the hub's cards, the bulk bar in select mode, the delete
// confirmation and the status toast. What it shows and does is its MacProjectView's; the view lays
// out and forwards.
Rectangle {
    id: view

    property MacShellController shell
    property MacSession session: null
    property MacScrollMemory scrollMemory: null
    property string userId
    property string projectId
    readonly property MacProjectView page: pageHost.page
    readonly property alias list: list

    signal quickAddRequested(string projectId)

    // A property rather than a child: its list model base is a template, which QML's type
    // description cannot name.
    readonly property MacAssigneeRosterModel rosterModel: MacAssigneeRosterModel {
        onAssignRequested: (personId) => view.page.assignPicked(personId)
        onUnassignRequested: (personId) => view.page.unassignPicked(personId)
    }

    property Menu optionsMenu: null
    property Dialog deleteDialog: null
    property Dialog trackerNoticeDialog: null
    // The column's remembered offset is restored only after a pending reveal had its say.
    property bool columnAppeared: false
    property MacTaskContextMenu contextMenu: null
    property MacTaskDuplicateSheet duplicateSheet: null
    function made(popup, component) { return popup ? popup : component.createObject(view) }

    objectName: "projectPage"
    color: Theme.color.pageBackground

    MacProjectPageHost {
        id: pageHost
        Component.onCompleted: {
            open(view.userId, view.projectId, view.shell)
            attachDuplication(duplication)
            if (page) {
                page.appear()
                if (view.session)
                    view.session.takeTaskCommands(page.commands)
                // A reveal for this project scrolls to its row: the remembered place gives way.
                if (page.restoreProjectScrollOnce() && view.scrollMemory)
                    view.scrollMemory.forget(page.scrollKey)
                view.columnAppeared = true
            }
        }
        Component.onDestruction: {
            if (!page)
                return
            if (view.session)
                view.session.releaseTaskCommands(page.commands)
            page.disappear()
        }
    }
    MacTaskDuplicationCoordinator { id: duplication }
    MacTaskContextMenuModel { id: menuModel }
    Connections {
        target: view.page
        function onDuplicateRequested(task) {
            view.duplicateSheet = view.made(view.duplicateSheet, duplicateSheetComponent)
            duplication.present(task)
        }
        function onSelectionChanged() {
            if (view.page.isSelectMode)
                bulkBarSlot.active = true
        }
        function onDeleteChanged() {
            if (view.page.isDeleteConfirmPresented)
                view.deleteDialog = view.made(view.deleteDialog, deleteDialogComponent)
        }
        function onTrackerNoticeChanged() {
            if (view.page.isTrackerNoticePresented)
                view.trackerNoticeDialog = view.made(view.trackerNoticeDialog, trackerNoticeComponent)
        }
        function onQuickAddRequested(projectId) { view.quickAddRequested(projectId) }
        // At once, and again once the rows above have taken their heights.
        function onRevealRequested(row) {
            list.positionViewAtIndex(row, ListView.Beginning)
            revealAgain.row = row
            revealAgain.restart()
        }
    }
    Timer {
        id: revealAgain
        property int row: -1
        interval: 120
        onTriggered: list.positionViewAtIndex(row, ListView.Beginning)
    }
    Connections {
        target: view.page ? view.page.commands : null
        function onPendingChanged() { view.page.performPendingCommand() }
    }

    component ToolbarButton: MacPressableButton {
        id: toolbarButton
        property string symbol
        implicitWidth: Theme.metrics.scaled(28)
        implicitHeight: Theme.metrics.scaled(28)
        Accessible.name: help
        contentItem: Item {
            SymbolIcon {
                anchors.centerIn: parent
                name: toolbarButton.symbol
                size: Theme.metrics.scaled(15)
                color: Theme.color.textSecondary
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "projectPage.header"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.scaled(28)
            Layout.rightMargin: Theme.metrics.scaled(20)
            Layout.topMargin: Theme.metrics.scaled(20)
            Layout.bottomMargin: Theme.metrics.scaled(12)
            spacing: Theme.metrics.scaled(6)

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(2)
                MacProjectHeaderPathRow {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.metrics.scaled(4)
                    path: pageHost.headerPath
                }
                Text {
                    objectName: "pageTitle"
                    Layout.fillWidth: true
                    text: view.page ? view.page.title : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(22) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "projectPage.subtitle"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: view.page ? view.page.subtitle : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                }
            }
            Loader {
                Layout.alignment: Qt.AlignVCenter
                Layout.leftMargin: Theme.metrics.scaled(16)
                Layout.rightMargin: Theme.metrics.scaled(10)
                active: view.page !== null
                sourceComponent: MacMemberAvatarStackView { stack: view.page.memberStack }
            }
            ToolbarButton {
                objectName: "projectPage.newTask"
                symbol: "plus"
                help: "New task in this project (Ctrl+N)"
                onClicked: view.page.requestNewTask()
            }
            ToolbarButton {
                id: optionsButton
                objectName: "task126.taskViewOptions"
                symbol: "ellipsis.circle"
                help: "Project view options"
                onClicked: {
                    view.optionsMenu = view.made(view.optionsMenu, optionsMenuComponent)
                    view.optionsMenu.popup(optionsButton, 0, optionsButton.height)
                }
            }
            ToolbarButton {
                objectName: "task116.completedToggle"
                symbol: view.page ? view.page.completedToggleSymbol : "eye.slash"
                help: view.page ? view.page.completedToggleHelp : ""
                onClicked: view.page.setShowsCompletedSection(!view.page.showsCompletedSection)
            }
            ToolbarButton {
                objectName: "projectPage.refresh"
                symbol: "arrow.clockwise"
                help: "Refresh (Ctrl+R)"
                onClicked: view.page.reload()
            }
            ToolbarButton {
                objectName: "projectPage.select"
                symbol: view.page ? view.page.selectButtonSymbol : "checklist"
                help: view.page ? view.page.selectButtonHelp : ""
                onClicked: view.page.toggleSelectionMode()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Loader {
                    objectName: "projectPage.spinner"
                    anchors.centerIn: parent
                    visible: active
                    active: view.page !== null && view.page.content === "spinner"
                    sourceComponent: BusyIndicator { running: true }
                }
                Loader {
                    anchors.fill: parent
                    active: view.page !== null && view.page.content === "error"
                    sourceComponent: MacMessageState {
                        objectName: "projectPage.error"
                        symbol: "exclamationmark.triangle"
                        title: view.page.errorTitle
                        message: view.page.errorMessage
                        hasAction: true
                        actionTitle: "Try Again"
                        onActionTriggered: view.page.reload()
                    }
                }
                ListView {
                    id: list
                    objectName: "projectPage.list"
                    anchors.fill: parent
                    anchors.leftMargin: Theme.metrics.scaled(20)
                    anchors.rightMargin: Theme.metrics.scaled(20)
                    visible: view.page !== null && view.page.content === "column"
                    clip: true
                    spacing: -1
                    reuseItems: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: view.page ? view.page.column : null
                    ScrollBar.vertical: ScrollBar {}
                    onContentYChanged: {
                        if (view.scrollMemory && view.page)
                            view.scrollMemory.recordOffset(contentY - originY, view.page.scrollKey)
                    }
                    Loader {
                        active: view.page !== null && view.columnAppeared
                        sourceComponent: MacScrollOffsetRestorer {
                            key: view.page.scrollKey
                            width: 0
                            height: 0
                            visible: false
                            Accessible.ignored: true
                        }
                    }
                    header: MacProjectTrackersCard {
                        width: ListView.view.width
                        userId: view.userId
                        projectId: view.projectId
                        isOpen: view.page ? view.page.trackersExpanded : true
                        trackersShown: view.page ? view.page.showsTrackers : true
                        onToggleRequested: view.page.toggleTrackers()
                        onNoticeRaised: (message) => view.page.presentTrackerNotice(message)
                    }
                    delegate: MacProjectColumnDelegate {
                        width: ListView.view.width
                        page: view.page
                        onContextMenuRequested: (taskId, item, position) => {
                            if (!pageHost.prepareContextMenu(menuModel, taskId))
                                return
                            view.contextMenu = view.made(view.contextMenu, contextMenuComponent)
                            view.contextMenu.openAt(item, position)
                        }
                    }
                    footer: Item {
                        width: ListView.view.width
                        height: view.page && view.page.isSelectMode ? Theme.metrics.scaled(48) + bulkBarSlot.height : Theme.metrics.scaled(24)
                    }
                }
                Loader {
                    id: bulkBarSlot
                    readonly property bool shown: view.page !== null && view.page.isSelectMode && status === Loader.Ready
                    active: false
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: Theme.metrics.scaled(16)
                    sourceComponent: MacBulkActionBar {
                        objectName: "projectPage.bulkBar"
                        visible: bulkBarSlot.shown
                        enabled: bulkBarSlot.shown
                        count: view.page ? view.page.pickedCount : 0
                        isAssignOpen: view.page ? view.page.isAssignPopoverOpen : false
                        allowsAssignment: view.page ? view.page.allowsAssignment : false
                        onAssignOpenRequested: (open) => {
                            if (open)
                                pageHost.prepareBulkAssign(view.rosterModel)
                            view.page.isAssignPopoverOpen = open
                        }
                        assignContent: Component { MacBulkAssignPopover { roster: view.rosterModel } }
                        onActionTriggered: (label) => {
                            if (label === "Priority")
                                view.page.bulkPriority()
                            else if (label === "Complete")
                                view.page.bulkComplete()
                            else if (label === "Delete")
                                view.page.bulkDelete()
                        }
                        onDone: view.page.exitSelectionMode()
                    }
                }
                MacStatusToast {
                    objectName: "projectPage.toast"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: view.page && view.page.isSelectMode ? bulkBarSlot.height + Theme.metrics.scaled(24) : 0
                    width: Math.min(implicitWidth, parent.width - Theme.metrics.scaled(40))
                    shown: view.page ? view.page.status.length > 0 : false
                    message: view.page ? view.page.status : ""
                    isError: view.page ? view.page.statusIsError : false
                }
            }
            Rectangle {
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                color: Theme.color.withOpacity(Theme.color.divider, 0.6)
            }
            Loader {
                Layout.fillHeight: true
                Layout.preferredWidth: Theme.metrics.scaled(288)
                active: view.page !== null
                sourceComponent: MacProjectHub { page: view.page }
            }
        }
    }

    Component {
        id: optionsMenuComponent
        Menu {
            MacPlainMenuItem {
                objectName: "projectPage.addTracker"
                text: "Add tracker"
                enabled: list.headerItem !== null && (list.headerItem as MacProjectTrackersCard).canAddTracker
                onTriggered: (list.headerItem as MacProjectTrackersCard).addTracker()
            }
            MacDividerMenuSeparator {}
            MacPlainMenuItem {
                objectName: "projectPage.showUpdates"
                text: "Show updates on tasks"
                checkable: true
                checked: view.page ? view.page.showsUpdatesOnTasks : true
                onToggled: view.page.showsUpdatesOnTasks = checked
            }
            MacPlainMenuItem {
                objectName: "projectPage.showTrackers"
                text: "Show trackers"
                checkable: true
                checked: view.page ? view.page.showsTrackers : true
                onToggled: view.page.showsTrackers = checked
            }
        }
    }
    Component {
        id: contextMenuComponent
        MacTaskContextMenu {
            objectName: "projectPage.rowMenu"
            model: menuModel
        }
    }
    Component {
        id: duplicateSheetComponent
        MacTaskDuplicateSheet { coordinator: duplication }
    }
    Component {
        id: deleteDialogComponent
        Dialog {
            id: projectDeleteDialog
            objectName: "projectPage.deleteConfirmation"
            parent: Overlay.overlay
            anchors.centerIn: parent
            modal: true
            MacCloseOnDestruction { popup: projectDeleteDialog }
            visible: view.page ? view.page.isDeleteConfirmPresented : false
            closePolicy: Popup.CloseOnEscape
            padding: Theme.metrics.scaled(20)
            width: Math.min(Theme.metrics.scaled(380), parent ? parent.width - 2 * Theme.metrics.scaled(24) : Theme.metrics.scaled(380))
            onRejected: view.page.cancelDelete()
            background: Rectangle {
                color: Theme.color.popoverBackground
                radius: Theme.metrics.scaled(10)
                border.width: 1
                border.color: Theme.color.border
            }
            Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.25) }
            contentItem: ColumnLayout {
                spacing: Theme.metrics.scaled(10)
                Text {
                    Layout.fillWidth: true
                    text: view.page ? view.page.deleteTitle : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
                Text {
                    Layout.fillWidth: true
                    text: view.page ? view.page.deleteMessage : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                }
                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    spacing: Theme.metrics.scaled(8)
                    MacPushButton {
                        objectName: "projectPage.deleteCancel"
                        text: "Cancel"
                        onClicked: view.page.cancelDelete()
                    }
                    MacPushButton {
                        objectName: "projectPage.deleteConfirm"
                        text: "Delete"
                        onClicked: view.page.confirmDelete()
                    }
                }
            }
        }
    }
    Component {
        id: trackerNoticeComponent
        // "Tracker created": the tracker exists but its project marker could not be written.
        // Closing it by any means dismisses the notice.
        Dialog {
            id: trackerNoticeDialog
            objectName: "projectPage.trackerNotice"
            parent: Overlay.overlay
            anchors.centerIn: parent
            modal: true
            MacCloseOnDestruction { popup: trackerNoticeDialog }
            visible: view.page ? view.page.isTrackerNoticePresented : false
            closePolicy: Popup.CloseOnEscape
            padding: Theme.metrics.scaled(20)
            width: Math.min(Theme.metrics.scaled(360), parent ? parent.width - 2 * Theme.metrics.scaled(24) : Theme.metrics.scaled(360))
            onClosed: if (view.page) view.page.dismissTrackerNotice()
            background: Rectangle {
                color: Theme.color.popoverBackground
                radius: Theme.metrics.scaled(10)
                border.width: 1
                border.color: Theme.color.border
            }
            Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.25) }
            contentItem: ColumnLayout {
                spacing: Theme.metrics.scaled(10)
                Text {
                    Layout.fillWidth: true
                    text: view.page ? view.page.trackerNoticeTitle : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
                Text {
                    Layout.fillWidth: true
                    text: view.page ? view.page.trackerNoticeMessage : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                }
                MacPushButton {
                    objectName: "projectPage.trackerNotice.ok"
                    Layout.alignment: Qt.AlignRight
                    text: "OK"
                    onClicked: view.page.dismissTrackerNotice()
                }
            }
        }
    }
}
