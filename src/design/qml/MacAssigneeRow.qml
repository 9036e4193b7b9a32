import QtQuick
import Zelvor

// One person in an assignee picker, the same in every picker: avatar, name, the organisation as
// a badge when the owner passes one, and a check mark while the person is chosen. The badge gives
// up its width before the name does. No background of its own: the choice shows through the
// check mark only. `label` is the display name; `badge` empty shows none.
MacPressableButton {
    id: row

    property string label
    property var name
    property var email
    property var avatar
    property string badge
    property bool isSelected

    readonly property real gap: Theme.metrics.scaled(8)

    implicitHeight: Theme.metrics.scaled(30)
    implicitWidth: leftPadding + rightPadding + avatarBadge.width + nameText.implicitWidth
                   + (badgeBox.visible ? gap + badgeText.implicitWidth + 2 * Theme.metrics.scaled(4) : 0)
                   + gap + Theme.metrics.scaled(4) + check.width
    leftPadding: Theme.metrics.scaled(12)
    rightPadding: Theme.metrics.scaled(12)
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: isSelected

    contentItem: Item {
        id: content

        // What the name and badge share: the width less the avatar and the check mark's place.
        readonly property real textRoom: Math.max(0, width - avatarBadge.width - row.gap - Theme.metrics.scaled(4)
                                                      - check.width)
        readonly property real nameWidth: Math.min(nameText.implicitWidth, textRoom)
        readonly property real badgeRoom: textRoom - nameWidth - row.gap

        MacAvatarBadge {
            id: avatarBadge

            anchors.verticalCenter: parent.verticalCenter
            name: row.name
            email: row.email
            avatar: row.avatar
            size: Theme.metrics.scaled(20)
        }
        Text {
            id: nameText

            x: avatarBadge.width + row.gap
            width: content.nameWidth
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
            font.weight: Font.Medium
        }
        Rectangle {
            id: badgeBox

            objectName: "assigneeRow.organization"
            visible: row.badge.length > 0 && width > 2 * Theme.metrics.scaled(4)
            x: nameText.x + nameText.width + row.gap
            width: Math.min(badgeText.implicitWidth + 2 * Theme.metrics.scaled(4), content.badgeRoom)
            height: badgeText.implicitHeight + 2 * Theme.metrics.scaled(1)
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.color.withOpacity(Theme.color.accent, 0.12)

            Text {
                id: badgeText

                anchors.fill: parent
                anchors.leftMargin: Theme.metrics.scaled(4)
                anchors.rightMargin: Theme.metrics.scaled(4)
                verticalAlignment: Text.AlignVCenter
                text: row.badge
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.color.accent
                font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
            }
        }
        SymbolIcon {
            id: check

            objectName: "assigneeRow.checkmark"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark"
            size: Theme.metrics.scaled(10)
            weight: Font.DemiBold
            color: Theme.color.accent
            opacity: row.isSelected ? 1 : 0
            // Grows from 72 % as it fades in; only fades while the desktop reduces motion.
            scale: row.isSelected || MacMotion.reduceMotion ? 1 : 0.72
            Behavior on opacity { MotionNumberAnimation {} }
            Behavior on scale { MotionNumberAnimation {} }
        }
    }
}
