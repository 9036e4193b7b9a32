import QtQuick
import Zelvor

// A round picture from a photo address and an initial supplied by the caller: the photo when
// it loads, else the initial on a disc washed in `tint`. `size` is used as passed.
Item {
    id: root

    property var urlString
    property string initial
    property real size: 28
    property color tint: Theme.color.accent

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        objectName: "remoteAvatar.disc"
        anchors.fill: parent
        radius: width / 2
        color: Theme.color.withOpacity(root.tint, 0.14)
        visible: !photo.hasImage

        Text {
            objectName: "remoteAvatar.initial"
            anchors.centerIn: parent
            text: root.initial
            textFormat: Text.PlainText
            color: root.tint
            font.pointSize: Math.max(root.size * 0.45, 1) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
        }
    }
    AvatarImage {
        id: photo
        objectName: "remoteAvatar.photo"
        anchors.fill: parent
        source: root.urlString !== undefined && root.urlString !== null ? root.urlString : ""
    }
}
