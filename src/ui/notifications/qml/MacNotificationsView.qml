import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The Notifications page: every notification of the signed-in user, newest first, with the
// unread count, refresh and mark-all, the spinner, empty and error states and the toast. What it
// shows and does is its MacNotificationsPage's; the view lays out and forwards.
Rectangle {
    id: view

    property MacShellController shell
    // The window's session; the page reaches it through the shell.
    property MacSession session: null
    property MacScrollMemory scrollMemory: null
    property string userId
    readonly property MacNotificationsPage page: pageHost.page

    objectName: "notificationsPage"
    color: Theme.color.pageBackground

    MacNotificationsPageHost {
        id: pageHost
        Component.onCompleted: {
            open(view.userId, view.shell)
            if (page)
                page.appear()
        }
        Component.onDestruction: if (page) page.disappear()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MacFeedPageHeader {
            namePrefix: "notificationsPage"
            title: "Notifications"
            subtitle: view.page ? view.page.subtitle : ""
            MacPageToolbarButton {
                objectName: "notificationsPage.refresh"
                symbol: "arrow.clockwise"
                help: "Refresh (Ctrl+R)"
                onClicked: view.page.refresh()
            }
            MacPageToolbarButton {
                objectName: "notificationsPage.markAllRead"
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
                objectName: "notificationsPage.spinner"
                anchors.centerIn: parent
                active: view.page !== null && view.page.content === "spinner"
                sourceComponent: BusyIndicator { running: true }
            }
            Loader {
                anchors.fill: parent
                active: view.page !== null && (view.page.content === "empty" || view.page.content === "error")
                sourceComponent: MacMessageState {
                    objectName: "notificationsPage.message"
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
                objectName: "notificationsPage.list"
                anchors.fill: parent
                visible: view.page !== null && view.page.content === "list"
                clip: true
                spacing: -1
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                model: view.page ? view.page.rows : null
                ScrollBar.vertical: ScrollBar {}
                onContentYChanged: if (view.scrollMemory) view.scrollMemory.recordOffset(contentY - originY, "notifications")
                MacScrollOffsetRestorer {
                    key: "notifications"
                    width: 0
                    height: 0
                    visible: false
                    Accessible.ignored: true
                }
                delegate: MacNotificationRow {
                    width: ListView.view.width
                    page: view.page
                }
                footer: Item { width: 1; height: Theme.metrics.scaled(24) }
            }
            MacStatusToast {
                objectName: "notificationsPage.toast"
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
}
