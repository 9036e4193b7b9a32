import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The bell's popover, inside the window: a header with the unread count, the newest twenty
// notifications (or "No notifications yet."), and the footer to the Notifications page. It opens
// beside the bell with a drawn arrow pointing at it; a click outside or Escape closes it.
Popup {
    id: popover

    property MacNotificationsBell bell
    property Item anchorItem
    readonly property real arrowSize: Theme.metrics.scaled(8)

    objectName: "notificationsPopover"
    parent: anchorItem
    x: anchorItem ? anchorItem.width + arrowSize : 0
    y: anchorItem ? Math.min(-Theme.metrics.scaled(20), 0) : 0
    width: Theme.metrics.scaled(400) + arrowSize
    padding: 0
    leftPadding: arrowSize
    visible: bell !== null && bell.isPresented
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    onClosed: if (bell) bell.isPresented = false

    background: Item {
        Rectangle {
            id: card
            anchors.fill: parent
            anchors.leftMargin: popover.arrowSize
            color: Theme.color.surface
            radius: Theme.metrics.scaled(10)
            border.width: 1
            border.color: Theme.color.border
        }
        // The arrow on the bell's side, drawn as a rotated square whose outer half shows.
        Rectangle {
            width: popover.arrowSize * Math.SQRT2
            height: width
            rotation: 45
            x: popover.arrowSize - width / 2 + 0.5
            y: -popover.y + (popover.anchorItem ? popover.anchorItem.height / 2 : 0) - height / 2
            color: Theme.color.surface
            border.width: 1
            border.color: Theme.color.border
            z: -1
        }
        Rectangle {
            x: popover.arrowSize
            width: 1.5
            height: popover.arrowSize * 2
            y: -popover.y + (popover.anchorItem ? popover.anchorItem.height / 2 : 0) - height / 2
            color: Theme.color.surface
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        ColumnLayout {
            objectName: "notificationsPopover.header"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.scaled(16)
            Layout.rightMargin: Theme.metrics.scaled(16)
            Layout.topMargin: Theme.metrics.scaled(12)
            Layout.bottomMargin: Theme.metrics.scaled(12)
            spacing: Theme.metrics.scaled(2)
            Text {
                text: "Notifications"
                textFormat: Text.PlainText
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            Text {
                objectName: "notificationsPopover.unread"
                visible: text.length > 0
                text: popover.bell ? popover.bell.headerUnreadLine : ""
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.color.withOpacity(Theme.color.border, 0.6)
        }
        Text {
            objectName: "notificationsPopover.empty"
            visible: popover.bell !== null && popover.bell.isEmpty
            Layout.fillWidth: true
            topPadding: Theme.metrics.scaled(32)
            bottomPadding: Theme.metrics.scaled(32)
            horizontalAlignment: Text.AlignHCenter
            text: popover.bell ? popover.bell.emptyText : ""
            textFormat: Text.PlainText
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
        }
        ListView {
            id: rows
            objectName: "notificationsPopover.list"
            visible: popover.bell !== null && !popover.bell.isEmpty
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, Theme.metrics.scaled(380))
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: popover.bell ? popover.bell.rows : null
            ScrollBar.vertical: ScrollBar { policy: rows.contentHeight > rows.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
            delegate: MacNotificationsPopoverRow {
                width: ListView.view.width
                bell: popover.bell
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.color.withOpacity(Theme.color.border, 0.6)
        }
        AbstractButton {
            id: footer
            objectName: "notificationsPopover.footer"
            Layout.fillWidth: true
            padding: 0
            Accessible.name: popover.bell ? popover.bell.footerTitle : ""
            onClicked: popover.bell.openNotificationsPage()
            contentItem: RowLayout {
                spacing: Theme.metrics.scaled(4)
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.metrics.scaled(16)
                    Layout.topMargin: Theme.metrics.scaled(12)
                    Layout.bottomMargin: Theme.metrics.scaled(12)
                    text: popover.bell ? popover.bell.footerTitle : ""
                    textFormat: Text.PlainText
                    color: Theme.color.accent
                    font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                }
                SymbolIcon {
                    Layout.rightMargin: Theme.metrics.scaled(16)
                    name: "arrow.right"
                    size: Theme.metrics.scaled(10)
                    weight: Font.DemiBold
                    color: Theme.color.accent
                }
            }
            background: Rectangle { color: footer.hovered ? Theme.color.hoverFill : "transparent" }
        }
    }
}
