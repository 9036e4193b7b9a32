import QtQuick
import QtQuick.Controls
import Zelvor

// Who completed a task: a small avatar, the name (truncated, never below `minimumNameWidth`)
// and "completed this", never truncated, in a capsule between the two pill widths.
Rectangle {
    id: root

    property string name
    property string initial
    property var avatar
    property string label
    property real minimumNameWidth: 42
    property real minimumPillWidth: 132
    property real maximumPillWidth: 190

    readonly property real contentWidth: Theme.metrics.scaled(3) + face.width + Theme.metrics.scaled(4) + nameText.implicitWidth + Theme.metrics.scaled(2)
                                         + suffix.implicitWidth + Theme.metrics.scaled(4)
    implicitWidth: Math.max(minimumPillWidth, Math.min(maximumPillWidth, contentWidth))
    implicitHeight: Math.max(face.height, suffix.implicitHeight) + Theme.metrics.scaled(4)
    radius: height / 2
    color: Theme.color.withOpacity(Theme.color.subtleFill, 0.65)

    Accessible.role: Accessible.StaticText
    Accessible.name: label
    HoverHandler { id: hover }
    MacToolTip {
        text: root.label
        shown: hover.hovered
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: Theme.metrics.scaled(3)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.metrics.scaled(4)

        MacRemoteAvatar {
            id: face
            anchors.verticalCenter: parent.verticalCenter
            urlString: root.avatar
            initial: root.initial
            size: Theme.metrics.scaled(16)
            tint: Theme.color.accent
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.metrics.scaled(2)
            Text {
                id: nameText
                objectName: "completionActorPill.name"
                width: Math.max(root.minimumNameWidth,
                                Math.min(implicitWidth, root.width - Theme.metrics.scaled(3) - face.width - Theme.metrics.scaled(4)
                                                        - Theme.metrics.scaled(2) - suffix.implicitWidth - Theme.metrics.scaled(4)))
                text: root.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
            }
            Text {
                id: suffix
                objectName: "completionActorPill.suffix"
                text: "completed this"
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
            }
        }
    }
}
