import QtQuick
import Zelvor

// A person's round picture: the profile photo when it loads, else the initials on a quiet
// disc; a ring of `ring` on its edge (pages pass the surface colour, or transparent).
// `size` is used as passed.
Item {
    id: root

    property var name
    property var email
    property var avatar
    property real size: 28
    property color ring: Theme.color.surface

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: DesignText.displayName(name, email)

    Rectangle {
        objectName: "avatarBadge.disc"
        anchors.fill: parent
        radius: width / 2
        color: Theme.color.subtleFill
        visible: !photo.hasImage

        Text {
            objectName: "avatarBadge.initials"
            anchors.centerIn: parent
            text: DesignText.initials(root.name, root.email)
            textFormat: Text.PlainText
            color: Theme.color.textSecondary
            font.pointSize: Math.max(root.size * 0.45, 1) * Theme.pointsPerPixel
            font.weight: Font.Medium
        }
    }
    AvatarImage {
        id: photo
        objectName: "avatarBadge.photo"
        anchors.fill: parent
        source: root.avatar !== undefined && root.avatar !== null ? root.avatar : ""
    }
    Rectangle {
        objectName: "avatarBadge.ring"
        readonly property real lineWidth: Theme.metrics.scaled(1.5)
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: lineWidth
        border.color: root.ring
    }
}
