import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The Activity page: recent actions and daily check-ins across the workspace, newest first, with
// refresh and the spinner, empty and error states. What it shows is its MacActivityPage's.
Rectangle {
    id: view

    property MacShellController shell
    // The window's session; the page reaches it through the shell.
    property MacSession session: null
    property MacScrollMemory scrollMemory: null
    property string userId
    readonly property MacActivityPage page: pageHost.page

    objectName: "activityPage"
    color: Theme.color.pageBackground

    MacActivityPageHost {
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
            namePrefix: "activityPage"
            title: "Activity"
            subtitle: view.page ? view.page.subtitle : ""
            MacPageToolbarButton {
                objectName: "activityPage.refresh"
                symbol: "arrow.clockwise"
                help: "Refresh (Ctrl+R)"
                onClicked: view.page.refresh()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                objectName: "activityPage.spinner"
                anchors.centerIn: parent
                active: view.page !== null && view.page.content === "spinner"
                sourceComponent: BusyIndicator { running: true }
            }
            Loader {
                anchors.fill: parent
                active: view.page !== null && (view.page.content === "empty" || view.page.content === "error")
                sourceComponent: MacMessageState {
                    objectName: "activityPage.message"
                    symbol: view.page.messageSymbol
                    title: view.page.messageTitle
                    message: view.page.messageText
                    hasAction: view.page.content === "error"
                    actionTitle: "Try Again"
                    onActionTriggered: view.page.refresh()
                }
            }
            ListView {
                objectName: "activityPage.list"
                anchors.fill: parent
                visible: view.page !== null && view.page.content === "list"
                clip: true
                spacing: -1
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                model: view.page ? view.page.rows : null
                ScrollBar.vertical: ScrollBar {}
                onContentYChanged: if (view.scrollMemory) view.scrollMemory.recordOffset(contentY - originY, "activity")
                MacScrollOffsetRestorer {
                    key: "activity"
                    width: 0
                    height: 0
                    visible: false
                    Accessible.ignored: true
                }
                delegate: MacActivityRow {
                    width: ListView.view.width
                    page: view.page
                }
                footer: Item { width: 1; height: Theme.metrics.scaled(24) }
            }
        }
    }
}
