import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// One notification of the Notifications page: the sender's avatar (or the bell for a message
// from Zelvor itself) with the unread dot, the message, the project and age, and the mark-read
// button while unread. A click anywhere else opens what the notification is about, when it can
// be opened. Everything shown comes from the row's model roles and the page.
Item {
    id: row

    required property MacNotificationsPage page
    required property string notificationId
    required property string message
    required property bool isUnread
    required property bool canOpen
    required property string openTooltip
    required property bool hasProject
    required property string projectName
    required property string projectIcon
    required property string relativeTime
    required property string timeTooltip
    required property bool hasActor
    required property string actorName
    required property string actorEmail
    required property string actorAvatar
    readonly property bool isHovering: page.hoveredId === notificationId

    objectName: "notificationRow." + notificationId
    implicitHeight: content.implicitHeight + 2 * Theme.metrics.scaled(8)
    Accessible.role: Accessible.ListItem
    Accessible.name: message

    Rectangle {
        anchors.fill: parent
        color: row.isUnread ? Theme.color.withOpacity(Theme.color.accent, 0.05) : "transparent"
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.color.withOpacity(Theme.color.textPrimary, 0.05)
        opacity: row.isHovering ? 1 : 0
        Behavior on opacity { MotionNumberAnimation {} }
    }
    HoverHandler {
        id: hover
        onHoveredChanged: row.page.updateHover(row.notificationId, hovered)
    }
    TapHandler {
        enabled: row.canOpen
        onTapped: row.page.open(row.notificationId)
    }
    MacToolTip {
        text: row.openTooltip
        shown: hover.hovered && !markRead.hovered
    }

    RowLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.leftMargin: Theme.metrics.scaled(12)
        anchors.rightMargin: Theme.metrics.scaled(12)
        anchors.topMargin: Theme.metrics.scaled(8)
        spacing: Theme.metrics.scaled(8)

        Item {
            objectName: "notificationRow.avatar"
            Layout.alignment: Qt.AlignTop
            implicitWidth: Theme.metrics.scaled(24)
            implicitHeight: Theme.metrics.scaled(24)
            MacAvatarBadge {
                anchors.fill: parent
                visible: row.hasActor
                name: row.actorName
                email: row.actorEmail
                avatar: row.actorAvatar
                size: parent.width
                ring: Theme.color.pageBackground
            }
            Rectangle {
                id: systemSender
                anchors.fill: parent
                visible: !row.hasActor
                radius: width / 2
                color: Theme.color.subtleFill
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "bell.fill"
                    size: Theme.metrics.scaled(10)
                    weight: Font.DemiBold
                    color: Theme.color.textSecondary
                }
                HoverHandler { id: systemHover }
                MacToolTip {
                    text: "From Zelvor"
                    shown: systemHover.hovered
                }
            }
            Rectangle {
                objectName: "notificationRow.unreadDot"
                visible: row.isUnread
                width: Theme.metrics.scaled(7)
                height: width
                radius: width / 2
                x: parent.width - width + Theme.metrics.scaled(1)
                y: -Theme.metrics.scaled(1)
                color: Theme.color.accent
                border.width: 1.5
                border.color: Theme.color.pageBackground
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(2)
            Text {
                objectName: "notificationRow.message"
                Layout.fillWidth: true
                text: row.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            MacNotificationMetaLine {
                hasProject: row.hasProject
                projectName: row.projectName
                projectIcon: row.projectIcon
                relativeTime: row.relativeTime
                timeTooltip: row.timeTooltip
            }
        }

        MacNotificationMarkReadButton {
            id: markRead
            Layout.alignment: Qt.AlignTop
            visible: row.isUnread
            fillOpacity: row.page.markReadFillOpacity(row.isHovering)
            onClicked: row.page.markAsRead(row.notificationId)
        }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.color.withOpacity(Theme.color.border, 0.55)
    }
}
