import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// One notification of the bell's popover: the unread dot, the message with its project and age,
// and the mark-read button while unread; a click elsewhere opens it when it can be opened.
Item {
    id: row

    required property MacNotificationsBell bell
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
    required property bool isLast
    readonly property bool isHovering: hover.hovered

    objectName: "popoverRow." + notificationId
    implicitHeight: content.implicitHeight + 2 * Theme.metrics.scaled(12)
    Accessible.role: Accessible.ListItem
    Accessible.name: message

    Rectangle {
        anchors.fill: parent
        color: row.isUnread ? Theme.color.withOpacity(Theme.color.accent, 0.05) : "transparent"
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.color.withOpacity(Theme.color.textPrimary, 0.05)
        opacity: row.isHovering && row.canOpen ? 1 : 0
        Behavior on opacity { MotionNumberAnimation {} }
    }
    HoverHandler { id: hover }
    TapHandler {
        enabled: row.canOpen
        onTapped: row.bell.open(row.notificationId)
    }
    MacToolTip {
        text: row.openTooltip
        shown: hover.hovered && !markRead.hovered
    }

    RowLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.leftMargin: Theme.metrics.scaled(16)
        anchors.rightMargin: Theme.metrics.scaled(16)
        anchors.topMargin: Theme.metrics.scaled(12)
        spacing: Theme.metrics.scaled(12)

        Rectangle {
            objectName: "popoverRow.unreadDot"
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: Theme.metrics.scaled(6)
            implicitWidth: Theme.metrics.scaled(6)
            implicitHeight: implicitWidth
            radius: width / 2
            color: row.isUnread ? Theme.color.accent : "transparent"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(2)
            Text {
                Layout.fillWidth: true
                text: row.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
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
            objectName: "popoverRow.markRead"
            Layout.alignment: Qt.AlignTop
            Layout.leftMargin: Theme.metrics.scaled(8) - Theme.metrics.scaled(12)
            visible: row.isUnread
            fillOpacity: row.bell ? row.bell.markReadFillOpacity(row.isHovering) : 0
            onClicked: row.bell.markAsRead(row.notificationId)
        }
    }

    Rectangle {
        visible: !row.isLast
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.color.withOpacity(Theme.color.border, 0.55)
    }
}
