import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The Team Pipeline page: one lane per member side by side, with the page's title line, its
// toolbar (count, view options, refresh, help), the delete confirmation and the status toast.
// What it shows and does is its MacPipelineView's; the view lays out and forwards.
Rectangle {
    id: view

    property MacShellController shell
    // The window's session, whose Task menu the page answers while it is on screen.
    property MacSession session: null
    property string userId
    readonly property MacPipelineView page: pageHost.page

    objectName: "pipelinePage"
    color: Theme.color.pageBackground

    // The card menu and the duplicate sheet are made on their first use and then kept.
    property MacTaskContextMenu contextMenu: null
    property MacTaskDuplicateSheet duplicateSheet: null
    function made(popup, component) { return popup ? popup : component.createObject(view) }

    MacPipelineViewHost {
        id: pageHost
        Component.onCompleted: {
            open(view.userId, view.shell)
            attachDuplication(duplication)
            if (page && view.session)
                view.session.takeTaskCommands(page.commands)
        }
        Component.onDestruction: {
            if (page && view.session)
                view.session.releaseTaskCommands(page.commands)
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
        function onLaneQuickAddRequested(personId) {
            if (view.session)
                view.session.requestQuickAddInLane(personId)
        }
        function onCardMenuRequested(personId, taskId, anchor, position) {
            if (!pageHost.prepareContextMenu(menuModel, personId, taskId))
                return
            view.contextMenu = view.made(view.contextMenu, contextMenuComponent)
            view.contextMenu.openAt(anchor, position)
        }
        function onDuplicateRequested(task) {
            view.duplicateSheet = view.made(view.duplicateSheet, duplicateSheetComponent)
            duplication.present(task)
        }
    }
    Component {
        id: contextMenuComponent
        MacTaskContextMenu {
            objectName: "pipelinePage.cardMenu"
            model: menuModel
        }
    }
    Component {
        id: duplicateSheetComponent
        MacTaskDuplicateSheet { coordinator: duplication }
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
            objectName: "pipelinePage.header"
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
                    text: "Team Pipeline"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(22) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "pipelinePage.summary"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: view.page ? view.page.summary : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                }
            }
            RowLayout {
                objectName: "pipelinePage.count"
                Layout.rightMargin: Theme.metrics.scaled(4)
                spacing: Theme.metrics.scaled(4)
                SymbolIcon {
                    name: "list.number"
                    size: Theme.metrics.scaled(11)
                    weight: Font.Medium
                    color: Theme.color.textSecondary
                }
                Text {
                    text: view.page ? view.page.countText : ""
                    textFormat: Text.PlainText
                    font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                    color: Theme.color.textSecondary
                    HoverHandler { id: countHover }
                    MacToolTip { text: view.page ? view.page.countTooltip : ""; shown: countHover.hovered }
                }
            }
            ToolbarButton {
                id: optionsButton
                objectName: "task126.taskPageViewOptions"
                symbol: "ellipsis.circle"
                help: "Task view options"
                onClicked: optionsMenu.popup(optionsButton, 0, optionsButton.height)
            }
            ToolbarButton {
                objectName: "pipelinePage.refresh"
                symbol: "arrow.clockwise"
                help: "Refresh (Ctrl+R)"
                onClicked: view.page.reload()
            }
            ToolbarButton {
                id: helpButton
                objectName: "pipelinePage.help"
                symbol: "questionmark.circle"
                help: "What is the Team Pipeline?"
                onClicked: helpPopup.open()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                anchors.fill: parent
                color: Theme.color.subtleFill
            }
            Loader {
                objectName: "pipelinePage.spinner"
                anchors.centerIn: parent
                visible: active
                active: view.page !== null && view.page.content === "spinner"
                sourceComponent: BusyIndicator { running: true }
            }
            Loader {
                anchors.fill: parent
                active: view.page !== null && (view.page.content === "empty" || view.page.content === "error")
                sourceComponent: MacMessageState {
                    objectName: "pipelinePage.message"
                    symbol: view.page.messageSymbol
                    title: view.page.messageTitle
                    message: view.page.messageText
                    hasAction: view.page.content === "error"
                    actionTitle: "Try Again"
                    onActionTriggered: view.page.reload()
                }
            }
            ListView {
                id: board
                objectName: "pipelinePage.board"
                anchors.fill: parent
                visible: view.page !== null && view.page.content === "board"
                orientation: ListView.Horizontal
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: view.page ? view.page.lanes : null
                ScrollBar.horizontal: ScrollBar {}
                footer: Item { width: Theme.metrics.scaled(24); height: 1 }
                delegate: Item {
                    id: laneSlot
                    required property string personId
                    required property string name
                    required property string avatar
                    required property int index
                    width: Theme.metrics.scaled(440) + (separator.visible ? 1 : 0)
                    height: ListView.view.height
                    MacPipelineLaneColumn {
                        width: Theme.metrics.scaled(440)
                        height: parent.height
                        page: view.page
                        personId: laneSlot.personId
                        name: laneSlot.name
                        avatar: laneSlot.avatar
                    }
                    Rectangle {
                        id: separator
                        x: Theme.metrics.scaled(440)
                        width: 1
                        height: parent.height
                        visible: laneSlot.index < board.count - 1
                        color: Theme.color.withOpacity(Theme.color.divider, 0.6)
                    }
                }
            }
            MacStatusToast {
                objectName: "pipelinePage.toast"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: Math.min(implicitWidth, parent.width - Theme.metrics.scaled(40))
                shown: view.page ? view.page.status.length > 0 : false
                message: view.page ? view.page.status : ""
                isError: view.page ? view.page.statusIsError : false
            }
        }
    }

    Menu {
        id: optionsMenu
        MacPlainMenuItem {
            objectName: "pipelinePage.showUpdates"
            text: "Show updates on tasks"
            checkable: true
            checked: view.page ? view.page.showsTaskUpdates : true
            onToggled: view.page.showsTaskUpdates = checked
        }
    }

    MacArrowPopover {
        id: helpPopup
        objectName: "pipelinePage.helpPopover"
        anchorItem: helpButton
        width: Theme.metrics.scaled(300) + 2 * Theme.metrics.scaled(16)
        contentPadding: Theme.metrics.scaled(16)
        contentItem: ColumnLayout {
            spacing: Theme.metrics.scaled(8)
            Repeater {
                model: [
                    "A pipeline tells one person what to do next.",
                    "A task must be assigned to someone before it shows in their pipeline.",
                    "Working On It resets at midnight. Mark a task again each day you work on it.",
                    "Your PM sets each pipeline's order, so your next task is whatever sits at the top. Everything else you are assigned is still here, one click down."
                ]
                delegate: Text {
                    required property string modelData
                    required property int index
                    Layout.fillWidth: true
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                    color: index === 3 ? Theme.color.textSecondary : Theme.color.textPrimary
                }
            }
        }
    }

    Dialog {
        id: pipelineDeleteDialog
        objectName: "pipelinePage.deleteConfirmation"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        MacCloseOnDestruction { popup: pipelineDeleteDialog }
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
                    objectName: "pipelinePage.deleteCancel"
                    text: "Cancel"
                    onClicked: view.page.cancelDelete()
                }
                MacPushButton {
                    id: deleteConfirm
                    objectName: "pipelinePage.deleteConfirm"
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
