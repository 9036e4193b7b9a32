import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The Team Calendar page: its header with the visible range and the toolbar, the month grid or
// the week or day time grid, the side panel of the event or task in focus, the new-event sheet,
// the delete confirmation and the toast. What it shows and does is its MacCalendarView's; the
// view lays out and forwards.
Rectangle {
    id: view

    property MacShellController shell
    property string userId
    readonly property MacCalendarView page: host.page

    objectName: "calendarPage"
    color: Theme.color.pageBackground

    MacCalendarViewHost {
        id: host
        Component.onCompleted: open(view.userId, view.shell)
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
    component ScopeButton: MacPushButton {
        property string scope
        objectName: "calendarPage.scope." + scope
        checkable: true
        checked: view.page !== null && view.page.scope === scope
        ButtonGroup.group: scopes
        onClicked: view.page.chooseScope(scope)
    }
    ButtonGroup { id: scopes }

    function showMenu(occurrenceId, target, x, y) {
        if (!view.page.prepareEntryMenu(occurrenceId))
            return
        if (view.page.entryMenu.isEvent)
            eventMenu.popup(target, x, y)
        else
            taskMenu.popup(target, x, y)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: view.page !== null

        RowLayout {
            objectName: "calendarPage.header"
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
                    text: view.page ? view.page.windowTitle : ""
                    textFormat: Text.PlainText
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(22) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "calendarPage.range"
                    text: view.page ? view.page.subtitle : ""
                    textFormat: Text.PlainText
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                }
            }
            Row {
                objectName: "calendarPage.scopes"
                spacing: -1
                Accessible.name: "Scope"
                MacToolTip { text: "Month, week or day"; shown: scopeHover.hovered }
                HoverHandler { id: scopeHover }
                ScopeButton { scope: "month"; text: "Month" }
                ScopeButton { scope: "week"; text: "Week" }
                ScopeButton { scope: "day"; text: "Day" }
            }
            MacPushButton {
                id: todayButton
                objectName: "calendarPage.today"
                visible: view.page !== null && view.page.showsTodayButton
                text: "Today"
                onClicked: view.page.showToday()
                MacToolTip { text: "Back to today"; shown: todayButton.hovered }
            }
            ToolbarButton {
                objectName: "calendarPage.previous"
                symbol: "chevron.left"
                help: view.page ? view.page.previousHelp : ""
                onClicked: view.page.step(-1)
            }
            ToolbarButton {
                objectName: "calendarPage.next"
                symbol: "chevron.right"
                help: view.page ? view.page.nextHelp : ""
                onClicked: view.page.step(1)
            }
            ToolbarButton {
                objectName: "calendarPage.newEvent"
                symbol: "plus"
                help: "New event"
                onClicked: view.page.newEvent()
            }
            ToolbarButton {
                objectName: "calendarPage.refresh"
                symbol: "arrow.clockwise"
                help: "Refresh (Ctrl+R)"
                onClicked: view.page.refresh()
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.color.withOpacity(Theme.color.border, 0.55) }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                objectName: "calendarPage.spinner"
                anchors.centerIn: parent
                active: view.page !== null && view.page.content === "progress"
                visible: active
                sourceComponent: BusyIndicator { running: true }
            }
            Loader {
                anchors.fill: parent
                active: view.page !== null && view.page.content === "error"
                sourceComponent: MacMessageState {
                    objectName: "calendarPage.error"
                    symbol: "calendar.badge.exclamationmark"
                    title: "Calendar unavailable"
                    message: view.page.errorMessage
                    hasAction: true
                    actionTitle: "Try Again"
                    onActionTriggered: view.page.refresh()
                }
            }
            RowLayout {
                anchors.fill: parent
                spacing: 0
                visible: view.page !== null && view.page.content === "grid"

                Loader {
                    objectName: "calendarPage.grid"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    active: view.page !== null
                    sourceComponent: MacCalendarScopeGrids {
                        page: view.page
                        onMenuRequested: (id, target, x, y) => view.showMenu(id, target, x, y)
                    }
                }
                Loader {
                    objectName: "calendarPage.panel"
                    Layout.fillHeight: true
                    Layout.preferredWidth: item ? (item as Item).implicitWidth : 0
                    visible: active
                    active: view.page !== null && view.page.panel !== "none"
                    sourceComponent: view.page && view.page.panel === "event" ? eventPanel : taskPanel
                }
            }
            MacStatusToast {
                objectName: "calendarPage.toast"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.metrics.scaled(16)
                width: Math.min(implicitWidth, parent.width - Theme.metrics.scaled(40))
                shown: view.page !== null && view.page.toastMessage.length > 0
                message: view.page ? view.page.toastMessage : ""
                isError: true
            }
        }
    }

    Component {
        id: eventPanel
        MacCalendarItemPanel {
            panel: view.page.itemPanel
            onCloseRequested: view.page.closeEventPanel()
            onDeleteRequested: view.page.requestFocusedDeletion()
        }
    }
    Component {
        id: taskPanel
        MacCalendarTaskPanel { page: view.page }
    }

    MacCalendarEntryContextMenu {
        id: eventMenu
        model: view.page ? view.page.entryMenu : null
    }
    Menu {
        id: taskMenu
        objectName: "calendarTaskMenu"
        delegate: MacPlainMenuItem {}
        palette.window: Theme.color.popoverBackground
        palette.windowText: Theme.color.textPrimary
        palette.light: Theme.color.hoverFill
        palette.mid: Theme.color.border
        MacPlainMenuItem {
            objectName: "calendarTaskMenu.open"
            text: "Open Task"
            onTriggered: view.page.entryMenu.open()
        }
    }

    MacDestructiveAlert {
        id: deleteAlert
        objectName: "calendarPage.deleteConfirmation"
        title: "Delete this event?"
        message: view.page ? view.page.deleteMessage : ""
        confirmVerb: "Delete"
        onConfirmed: view.page.confirmDeletion()
        onCancelled: if (view.page.isDeleteConfirmPresented) view.page.cancelDeletion()
    }
    Connections {
        target: view.page
        function onDeleteChanged() {
            if (view.page.isDeleteConfirmPresented)
                deleteAlert.open()
            else
                deleteAlert.close()
        }
    }

    // One sheet per request: a new request makes a new composer from the start.
    Loader {
        active: view.page !== null && view.page.composer !== null
        sourceComponent: MacCalendarComposer {
            composer: view.page.composer
            Component.onCompleted: open()
        }
    }
}
