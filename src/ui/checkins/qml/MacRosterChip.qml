import QtQuick
import QtQuick.Layouts
import Zelvor

// One person of a roster: picture, name and, on the checked-in roster, the first check-in's
// time (its roles, as a roster's delegate). A chip with a time asks its flow for at least 200 points; the name gives way first.
Item {
    id: chip

    required property string profileId
    required property string name
    required property string rawName
    required property string email
    required property string avatar
    required property bool hasTime
    required property string timeText
    property color accent: Theme.color.withOpacity(Theme.color.textSecondary, 0.3)

    MacWrapLayout.preferredMinimumWidth: hasTime ? Theme.metrics.scaled(200) : 0
    implicitWidth: row.implicitWidth + Theme.metrics.scaled(6) + Theme.metrics.scaled(12)
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.scaled(6)
    Accessible.role: Accessible.StaticText
    Accessible.name: hasTime ? name + ", " + timeText : name

    MacCheckInCardShadow { anchors.fill: parent }
    Rectangle {
        anchors.fill: parent
        color: Theme.color.withOpacity(Theme.color.surface, Theme.isDark ? 0.5 : 0.9)
        border.width: 1
        border.color: Theme.color.withOpacity(Theme.color.border, 0.5)
        Rectangle {
            width: 3
            height: parent.height
            color: chip.accent
        }
    }
    RowLayout {
        id: row
        x: Theme.metrics.scaled(6)
        width: chip.width - Theme.metrics.scaled(6) - Theme.metrics.scaled(12)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.metrics.scaled(8)
        MacAvatarBadge {
            name: chip.rawName
            email: chip.email
            avatar: chip.avatar
            size: Theme.metrics.scaled(28)
            ring: Theme.color.surface
        }
        Text {
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            text: chip.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
            font.weight: Font.Medium
            color: Theme.color.withOpacity(Theme.color.textPrimary, 0.85)
        }
        Text {
            visible: chip.hasTime
            Layout.leftMargin: Theme.metrics.scaled(12) - row.spacing
            text: chip.timeText
            textFormat: Text.PlainText
            font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
            font.weight: Font.Medium
            color: Theme.color.textSecondary
            HoverHandler { id: timeHover }
            MacToolTip {
                text: "First check-in"
                shown: timeHover.hovered
            }
        }
    }
}
