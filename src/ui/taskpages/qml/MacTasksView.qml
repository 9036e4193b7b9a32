import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The Tasks page: every open task, or one smart filter's, under the project pickers' sections (or
// This Week's day buckets), with its toolbar, selection mode and bulk bar, the row context menu,
// the duplicate sheet, the delete confirmation and the status toast. What it shows and does is
// its MacTasksPage's; the view lays out and forwards.
Rectangle {
    id: view

    property MacShellController shell
    // The window's session, whose Task menu the page answers while it is on screen.
    property MacSession session: null
    // The application's scroll memory, which brings the list back where it was left.
    property MacScrollMemory scrollMemory: null
    property string userId
    // "all" or a smart filter's id.
    property string taskList: "all"
    readonly property MacTasksPage page: pageHost.page
    readonly property alias list: list

    signal quickAddRequested(string projectId)
    signal projectOpenRequested(string projectId)

    // The menus, the sheet and the confirmation are made on their first use and then kept: most
    // visits to the page open none of them.
    property Menu optionsMenu: null
    property MacTaskContextMenu contextMenu: null
    property MacTaskDuplicateSheet duplicateSheet: null
    property Dialog deleteDialog: null
    function made(popup, component) { return popup ? popup : component.createObject(view) }

    objectName: "tasksPage"
    color: Theme.color.pageBackground

    MacTasksPageHost {
        id: pageHost
        Component.onCompleted: {
            open(view.userId, view.taskList, view.shell)
            attachDuplication(duplication)
            if (page) {
                page.appear()
                if (view.session)
                    view.session.takeTaskCommands(page.commands)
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
    // A property rather than a child: its list model base is a template, which QML's type
    // description cannot name, so QML could not tell that it may sit among the view's children.
    readonly property MacAssigneeRosterModel rosterModel: MacAssigneeRosterModel {
        onAssignRequested: (personId) => view.page.assignPicked(personId)
        onUnassignRequested: (personId) => view.page.unassignPicked(personId)
    }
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
        function onQuickAddRequested(projectId) { view.quickAddRequested(projectId) }
        function onProjectOpenRequested(projectId) { view.projectOpenRequested(projectId) }
    }
    Connections {
        target: view.page
        function onScrollAnchorMoved(row, offset) {
            list.positionViewAtIndex(row, ListView.Beginning)
            list.contentY = Math.min(list.contentY + offset,
                                     list.originY + Math.max(0, list.contentHeight - list.height))
        }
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
            objectName: "tasksPage.header"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.scaled(28)
            Layout.rightMargin: Theme.metrics.scaled(20)
            Layout.topMargin: Theme.metrics.scaled(20)
            Layout.bottomMargin: Theme.metrics.scaled(12)
            spacing: Theme.metrics.scaled(6)

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(2)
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
                    objectName: "tasksPage.counts"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: view.page ? view.page.countsLine : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                }
            }
            ToolbarButton {
                objectName: "tasksPage.newTask"
                symbol: "plus"
                help: "New task (Ctrl+N)"
                onClicked: view.quickAddRequested("")
            }
            ToolbarButton {
                id: optionsButton
                objectName: "task126.taskPageViewOptions"
                symbol: "ellipsis.circle"
                help: "Task view options"
                onClicked: {
                    view.optionsMenu = view.made(view.optionsMenu, optionsMenuComponent)
                    view.optionsMenu.popup(optionsButton, 0, optionsButton.height)
                }
            }
            ToolbarButton {
                objectName: "tasksPage.refresh"
                symbol: "arrow.clockwise"
                help: "Refresh (Ctrl+R)"
                onClicked: view.page.refresh()
            }
            ToolbarButton {
                objectName: "tasksPage.select"
                symbol: view.page ? view.page.selectButtonSymbol : "checklist"
                help: view.page ? view.page.selectButtonHelp : ""
                onClicked: view.page.toggleSelectionMode()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // The spinner and the empty or error state are made only while they show.
            Loader {
                objectName: "tasksPage.spinner"
                anchors.centerIn: parent
                visible: active
                active: view.page !== null && view.page.content === "spinner"
                sourceComponent: BusyIndicator { running: true }
            }
            Loader {
                anchors.fill: parent
                active: view.page !== null && (view.page.content === "empty" || view.page.content === "error")
                sourceComponent: MacMessageState {
                    objectName: "tasksPage.message"
                    symbol: view.page.messageSymbol
                    title: view.page.messageTitle
                    message: view.page.messageText
                    hasAction: view.page.content === "error"
                    actionTitle: "Try Again"
                    onActionTriggered: view.page.refresh()
                }
            }
            ListView {
                id: list
                objectName: "tasksPage.list"
                anchors.fill: parent
                anchors.leftMargin: Theme.metrics.scaled(20)
                anchors.rightMargin: Theme.metrics.scaled(20)
                visible: view.page && view.page.content === "list"
                clip: true
                spacing: -1
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                model: view.page ? view.page.items : null
                ScrollBar.vertical: ScrollBar {}
                onContentYChanged: notePlace()
                function notePlace() {
                    if (!view.page)
                        return
                    const row = indexAt(0, contentY)
                    const item = row >= 0 ? itemAtIndex(row) : null
                    view.page.noteScrollPlace(row, item ? item.y : 0, contentY, originY)
                    if (!view.scrollMemory)
                        return
                    view.scrollMemory.recordOffset(contentY - originY, view.page.scrollMemoryKey)
                    view.scrollMemory.recordTopRow(view.page.topRowId(), view.page.topRowOffset(),
                                                   view.page.scrollMemoryKey)
                }
                Loader {
                    active: view.page !== null
                    sourceComponent: MacScrollOffsetRestorer {
                        key: view.page.scrollMemoryKey
                        width: 0
                        height: 0
                        visible: false
                        Accessible.ignored: true
                        onRestored: {
                            if (view.scrollMemory)
                                view.page.restoreTopRow(view.scrollMemory.topRowId(key),
                                                        view.scrollMemory.topRowOffset(key))
                        }
                    }
                }
                delegate: MacTasksListDelegate {
                    width: ListView.view.width
                    page: view.page
                    host: pageHost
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
                    Behavior on height { MotionNumberAnimation { standard: true } }
                }
            }
            // Made when selection mode is first entered and kept, so that it can fade out. Entering
            // selection mode fades the bar in as it rises into place (once it exists, so the first
            // entry animates too); leaving fades it out. With reduced motion it only fades, briefly.
            Loader {
                id: bulkBarSlot
                readonly property bool shown: view.page !== null && view.page.isSelectMode && status === Loader.Ready
                active: false
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: shown || MacMotion.reduceMotion ? Theme.metrics.scaled(16) : 0
                Behavior on anchors.bottomMargin { MotionNumberAnimation { standard: true } }
                sourceComponent: MacBulkActionBar {
                    objectName: "tasksPage.bulkBar"
                    visible: bulkBarSlot.shown || opacity > 0
                    enabled: bulkBarSlot.shown
                    opacity: bulkBarSlot.shown ? 1 : 0
                    Behavior on opacity { MotionNumberAnimation { standard: true } }
                    count: view.page ? view.page.pickedCount : 0
                    isAssignOpen: view.page ? view.page.isAssignPopoverOpen : false
                    allowsAssignment: true
                    onAssignOpenRequested: (open) => {
                        if (open)
                            pageHost.prepareBulkAssign(view.rosterModel)
                        view.page.isAssignPopoverOpen = open
                    }
                    onActionTriggered: (label) => {
                        if (label === "Priority")
                            view.page.bulkPriority()
                        else if (label === "Complete")
                            view.page.bulkComplete()
                        else if (label === "Delete")
                            view.page.bulkDelete()
                    }
                    onDone: view.page.exitSelectionMode()
                    assignContent: Component { MacBulkAssignPopover { roster: view.rosterModel } }
                }
            }
            MacStatusToast {
                objectName: "tasksPage.toast"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: view.page && view.page.isSelectMode ? bulkBarSlot.height + Theme.metrics.scaled(24) : 0
                width: Math.min(implicitWidth, parent.width - Theme.metrics.scaled(40))
                shown: view.page ? view.page.status.length > 0 : false
                message: view.page ? view.page.status : ""
                isError: view.page ? view.page.statusIsError : false
            }
        }
    }

    Component {
        id: optionsMenuComponent
        Menu {
            MacPlainMenuItem {
                objectName: "tasksPage.showUpdates"
                text: "Show updates on tasks"
                checkable: true
                checked: view.page ? view.page.showsUpdatesOnTasks : true
                onToggled: view.page.showsUpdatesOnTasks = checked
            }
        }
    }
    Component {
        id: contextMenuComponent
        MacTaskContextMenu { model: menuModel }
    }
    Component {
        id: duplicateSheetComponent
        MacTaskDuplicateSheet { coordinator: duplication }
    }
    Component {
        id: deleteDialogComponent
        Dialog {
            id: tasksDeleteDialog
            objectName: "tasksPage.deleteConfirmation"
            parent: Overlay.overlay
            anchors.centerIn: parent
            modal: true
            MacCloseOnDestruction { popup: tasksDeleteDialog }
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
                    objectName: "tasksPage.deleteTitle"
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
                        objectName: "tasksPage.deleteCancel"
                        text: "Cancel"
                        onClicked: view.page.cancelDelete()
                    }
                    MacPushButton {
                        id: deleteConfirm
                        objectName: "tasksPage.deleteConfirm"
                        text: "Delete"
                        contentItem: Text {
                            text: deleteConfirm.text
                            textFormat: Text.PlainText
                            font: deleteConfirm.font
                            color: Theme.color.destructive
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        onClicked: view.page.confirmDelete()
                    }
                }
            }
        }
    }
}
