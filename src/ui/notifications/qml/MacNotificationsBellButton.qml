import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The bell of the account header: the unread badge on its corner, and a popover of the newest
// notifications that opens below it with an arrow pointing at it. The bell and its model are made
// for the signed-in user named by `shell`; its texts and rows are its MacNotificationsBell's.
ToolButton {
    id: control

    required property MacShellController shell
    readonly property MacNotificationsBell bell: host.bell

    objectName: "accountNotifications"
    implicitWidth: Theme.metrics.scaled(24)
    implicitHeight: Theme.metrics.scaled(24)
    Accessible.name: bell ? bell.title : "Notifications"
    MacToolTip {
        text: control.bell ? control.bell.title : ""
        shown: control.hovered && !popover.visible
    }
    onClicked: if (bell) bell.toggle()

    MacNotificationsBellHost {
        id: host
        readonly property string userId: control.shell ? control.shell.userIdText : ""
        onUserIdChanged: open(userId, control.shell)
        Component.onCompleted: open(userId, control.shell)
    }

    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            name: "bell.fill"
            size: Theme.metrics.scaled(13)
            color: control.bell && control.bell.isPresented ? Theme.color.accent : Theme.color.textSecondary
        }
        Rectangle {
            objectName: "accountNotifications.badge"
            readonly property string text: control.bell ? control.bell.badgeText : ""
            visible: opacity > 0
            opacity: text.length > 0 ? 1 : 0
            Behavior on opacity { MotionNumberAnimation {} }
            x: parent.width - width + Theme.metrics.scaled(7)
            y: -Theme.metrics.scaled(6)
            implicitWidth: Math.max(Theme.metrics.scaled(14), badgeText.implicitWidth + 2 * Theme.metrics.scaled(2))
            implicitHeight: Theme.metrics.scaled(14)
            radius: height / 2
            color: Theme.color.accent
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: parent.text
                textFormat: Text.PlainText
                color: "white"
                font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
        }
    }
    background: Rectangle {
        radius: Theme.metrics.scaled(6)
        color: control.hovered ? Theme.color.hoverFill : "transparent"
    }

    MacNotificationsPopover {
        id: popover
        bell: control.bell
        anchorItem: control
    }
}
