import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The Trackers page: the trackers of the workspace's team projects that need attention now,
// grouped like the sidebar and by project, each counted in place; refresh, the spinner, the empty
// and error states and the status toast. What it shows is its MacTrackersPage's.
Rectangle {
    id: view

    property MacShellController shell
    property MacSession session: null
    property MacScrollMemory scrollMemory: null
    property string userId
    readonly property MacTrackersPage page: pageHost.page

    objectName: "trackersPage"
    color: Theme.color.pageBackground

    MacTrackersPageHost {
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
            namePrefix: "trackersPage"
            title: "Trackers"
            subtitle: view.page ? view.page.subtitle : ""
            MacPageToolbarButton {
                objectName: "trackersPage.refresh"
                symbol: "arrow.clockwise"
                help: "Refresh (Ctrl+R)"
                onClicked: view.page.refresh()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                objectName: "trackersPage.spinner"
                anchors.centerIn: parent
                active: view.page !== null && view.page.content === "spinner"
                sourceComponent: BusyIndicator { running: true }
            }
            Loader {
                anchors.fill: parent
                active: view.page !== null && (view.page.content === "empty" || view.page.content === "error")
                sourceComponent: MacMessageState {
                    objectName: "trackersPage.message"
                    symbol: view.page.messageSymbol
                    title: view.page.messageTitle
                    message: view.page.messageText
                    hasAction: view.page.content === "error"
                    actionTitle: "Try Again"
                    onActionTriggered: view.page.refresh()
                }
            }
            ListView {
                objectName: "trackersPage.list"
                anchors.fill: parent
                anchors.leftMargin: Theme.metrics.scaled(20)
                anchors.rightMargin: Theme.metrics.scaled(20)
                visible: view.page !== null && view.page.content === "list"
                clip: true
                spacing: -1
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                model: view.page ? view.page.rows : null
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                onContentYChanged: if (view.scrollMemory) view.scrollMemory.recordOffset(contentY - originY, "trackers")
                MacScrollOffsetRestorer {
                    key: "trackers"
                    width: 0
                    height: 0
                    visible: false
                    Accessible.ignored: true
                }
                delegate: MacTrackersListDelegate {
                    width: ListView.view.width
                    page: view.page
                    shell: view.shell
                }
                footer: Item { width: 1; height: Theme.metrics.scaled(24) }
            }
            MacStatusToast {
                objectName: "trackersPage.toast"
                standardMotion: true
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: Math.min(implicitWidth, parent.width - Theme.metrics.scaled(40))
                shown: view.page ? view.page.status.length > 0 : false
                message: view.page ? view.page.status : ""
                isError: view.page ? view.page.statusIsError : false
            }
        }
    }
}
