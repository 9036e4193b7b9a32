import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The Check-ins page: one day of the organisation's check-ins, with the day header, the page
// note, who did and did not check in, the composer and each person's check-ins; the spinner,
// unavailable and failure states; the delete confirmation and the error toast. What it shows and
// does is its MacCheckInsPage's; the view lays out and forwards.
Rectangle {
    id: view

    property MacShellController shell
    property string userId
    readonly property MacCheckInsPage page: pageHost.page

    objectName: "checkInsPage"
    color: Theme.color.pageBackground

    MacCheckInsPageHost {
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
        function onDayChanged() { list.positionViewAtBeginning() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MacFeedPageHeader {
            namePrefix: "checkInsPage"
            title: "Check-ins"
            subtitle: view.page ? view.page.subtitle : ""
            MacPushButton {
                id: todayButton
                objectName: "checkInsPage.today"
                visible: view.page !== null && !view.page.isToday
                text: "Today"
                MacToolTip { text: "Back to today"; shown: todayButton.hovered }
                onClicked: view.page.showToday()
            }
            MacPageToolbarButton {
                objectName: "checkInsPage.previousDay"
                symbol: "chevron.left"
                help: "Previous day"
                onClicked: view.page.showPreviousDay()
            }
            MacPageToolbarButton {
                id: calendarButton
                objectName: "checkInsPage.pickDate"
                symbol: "calendar"
                help: "Pick a date"
                onClicked: datePopup.open()
                MacCheckInDatePopup {
                    id: datePopup
                    anchorItem: calendarButton
                    selection: view.page ? view.page.viewedDay : new Date()
                    latest: view.page ? view.page.latestDay : new Date()
                    onPicked: (day) => { view.page.pickDay(day); datePopup.close() }
                }
            }
            MacPageToolbarButton {
                objectName: "checkInsPage.nextDay"
                symbol: "chevron.right"
                help: "Next day"
                enabled: view.page !== null && view.page.canGoNext
                onClicked: view.page.showNextDay()
            }
            MacPageToolbarButton {
                objectName: "checkInsPage.refresh"
                symbol: "arrow.clockwise"
                help: "Refresh (Ctrl+R)"
                onClicked: view.page.refresh()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                objectName: "checkInsPage.spinner"
                anchors.centerIn: parent
                active: view.page !== null && view.page.content === "spinner"
                sourceComponent: BusyIndicator { running: true }
            }
            Loader {
                anchors.fill: parent
                active: view.page !== null && view.page.content === "unavailable"
                sourceComponent: MacMessageState {
                    objectName: "checkInsPage.unavailable"
                    symbol: "clipboard"
                    title: "Check-ins unavailable"
                    message: view.page.unavailableMessage
                }
            }
            Loader {
                anchors.fill: parent
                active: view.page !== null && view.page.content === "failure"
                sourceComponent: MacMessageState {
                    objectName: "checkInsPage.failure"
                    symbol: "exclamationmark.triangle"
                    title: "Could not load Check-ins"
                    message: view.page.failureMessage
                    actionTitle: "Try Again"
                    hasAction: true
                    onActionTriggered: view.page.refresh()
                }
            }
            ListView {
                id: list
                objectName: "checkInsPage.list"
                anchors.fill: parent
                visible: view.page !== null && view.page.content === "page"
                clip: true
                spacing: Theme.metrics.scaled(12)
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                model: view.page ? view.page.rows : null
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                readonly property real sideMargin: Theme.metrics.scaled(20)

                // Another day starts at the top, wherever the last one was scrolled to.
                Connections {
                    target: view.page
                    function onDayChanged() { list.positionViewAtBeginning() }
                }

                header: Column {
                    x: list.sideMargin
                    width: list.width - 2 * list.sideMargin
                    topPadding: Theme.metrics.scaled(16)
                    bottomPadding: view.page && view.page.hasEntries ? Theme.metrics.scaled(16) : 0
                    spacing: Theme.metrics.scaled(16)
                    MacCheckInPageNote {
                        width: parent.width
                        visible: view.page !== null && view.page.showsPageNote
                        note: view.page ? view.page.pageNote : ""
                    }
                    MacCheckInRoster {
                        objectName: "checkInsPage.notCheckedIn"
                        width: parent.width
                        visible: view.page !== null && view.page.notCheckedIn.count > 0
                        title: view.page ? view.page.notCheckedInTitle : ""
                        people: view.page ? view.page.notCheckedIn : null
                    }
                    MacCheckInRoster {
                        objectName: "checkInsPage.checkedIn"
                        width: parent.width
                        visible: view.page !== null && view.page.checkedIn.count > 0
                        title: view.page ? view.page.checkedInTitle : ""
                        people: view.page ? view.page.checkedIn : null
                        accent: Theme.color.withOpacity(Theme.color.accent, 0.7)
                    }
                    MacCheckInComposer {
                        width: parent.width
                        page: view.page
                    }
                }
                delegate: MacCheckInRow {
                    x: list.sideMargin
                    width: ListView.view.width - 2 * list.sideMargin
                    onDeleteRequested: (checkInId) => view.page.requestDelete(checkInId)
                }
                footer: Column {
                    x: list.sideMargin
                    width: list.width - 2 * list.sideMargin
                    topPadding: Theme.metrics.scaled(24)
                    bottomPadding: Theme.metrics.scaled(24)
                    spacing: Theme.metrics.scaled(4)
                    Text {
                        objectName: "checkInsPage.emptyTitle"
                        visible: view.page !== null && !view.page.hasEntries
                        text: view.page ? view.page.emptyTitle : ""
                        textFormat: Text.PlainText
                        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                        font.weight: Font.Medium
                        color: Theme.color.textPrimary
                    }
                    Text {
                        objectName: "checkInsPage.emptyMessage"
                        width: parent.width
                        visible: view.page !== null && !view.page.hasEntries
                        text: view.page ? view.page.emptyMessage : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                        color: Theme.color.textSecondary
                    }
                }
            }
            MacStatusToast {
                objectName: "checkInsPage.toast"
                standardMotion: true
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: Math.min(implicitWidth, parent.width - Theme.metrics.scaled(40))
                shown: view.page !== null && view.page.hasError
                message: view.page ? view.page.errorMessage : ""
                isError: true
            }
        }
    }

    MacDestructiveAlert {
        objectName: "checkInsPage.deleteAlert"
        visible: view.page !== null && view.page.isDeleteConfirmPresented
        title: "Delete this check-in?"
        message: view.page ? view.page.deleteMessage : ""
        confirmVerb: "Delete"
        onConfirmed: view.page.confirmDelete()
        onCancelled: view.page.cancelDelete()
    }
}
