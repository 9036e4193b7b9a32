import QtQuick
import QtQuick.Layouts
import Zelvor

// One entry of the Activity timeline: the actor's avatar (a "?" for somebody unknown), the
// sentence, a check-in's message, the project or check-in label with the age, and the icon of
// the kind of action with its stored wording as tooltip.
Item {
    id: row

    required property MacActivityPage page
    required property string itemId
    required property string sentence
    required property bool isCheckIn
    required property string checkInMessage
    required property bool hasActor
    required property string actorName
    required property string actorEmail
    required property string actorAvatar
    required property string metaLabel
    required property bool hasProject
    required property string projectIcon
    required property bool hasTime
    required property string relativeTime
    required property string timeTooltip
    required property string iconSymbol
    required property string iconTint
    required property string iconKey
    readonly property bool isHovering: page.hoveredId === itemId

    function tintColor(tint) {
        if (tint === "accent")
            return Theme.color.accent
        if (tint === "destructive")
            return Theme.color.destructive
        if (tint === "textSecondary")
            return Theme.color.textSecondary
        return tint
    }

    objectName: "activityRow." + itemId
    implicitHeight: content.implicitHeight + 2 * Theme.metrics.scaled(8)
    Accessible.role: Accessible.ListItem

    Rectangle {
        anchors.fill: parent
        color: Theme.color.withOpacity(Theme.color.textPrimary, 0.05)
        opacity: row.isHovering ? 1 : 0
        Behavior on opacity { MotionNumberAnimation {} }
    }
    HoverHandler { onHoveredChanged: row.page.updateHover(row.itemId, hovered) }

    RowLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.leftMargin: Theme.metrics.scaled(12)
        anchors.rightMargin: Theme.metrics.scaled(12)
        anchors.topMargin: Theme.metrics.scaled(8)
        spacing: Theme.metrics.scaled(8)

        Item {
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
                anchors.fill: parent
                visible: !row.hasActor
                radius: width / 2
                color: Theme.color.subtleFill
                Text {
                    anchors.centerIn: parent
                    text: "?"
                    textFormat: Text.PlainText
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(2)
            Text {
                objectName: "activityRow.sentence"
                Layout.fillWidth: true
                text: row.sentence
                // Built in C++ with every name, action and title escaped.
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            Text {
                visible: row.isCheckIn
                Layout.fillWidth: true
                Layout.maximumWidth: Theme.metrics.scaled(620)
                text: row.checkInMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.withOpacity(Theme.color.textPrimary, 0.85)
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            RowLayout {
                spacing: Theme.metrics.scaled(4)
                ProjectIconGlyph {
                    visible: row.hasProject
                    icon: row.projectIcon.length > 0 ? row.projectIcon : undefined
                    size: Theme.metrics.scaled(11)
                    tint: Theme.color.textSecondary
                    weight: Font.DemiBold
                }
                Text {
                    visible: row.metaLabel.length > 0
                    Layout.maximumWidth: Theme.metrics.scaled(260)
                    text: row.metaLabel
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                }
                Text {
                    visible: row.metaLabel.length > 0
                    text: "·"
                    textFormat: Text.PlainText
                    color: Theme.color.withOpacity(Theme.color.textSecondary, 0.6)
                    font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                }
                Text {
                    visible: row.hasTime
                    text: row.relativeTime
                    textFormat: Text.PlainText
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                    HoverHandler { id: timeHover }
                    MacToolTip {
                        text: row.timeTooltip
                        shown: timeHover.hovered
                    }
                }
            }
        }

        Rectangle {
            objectName: "activityRow.icon"
            Layout.alignment: Qt.AlignTop
            implicitWidth: Theme.metrics.scaled(22)
            implicitHeight: Theme.metrics.scaled(22)
            color: Theme.color.withOpacity(Theme.color.textPrimary, 0.07)
            radius: Theme.metrics.scaled(6)
            SymbolIcon {
                anchors.centerIn: parent
                name: row.iconSymbol
                size: Theme.metrics.scaled(11)
                weight: Font.DemiBold
                color: row.tintColor(row.iconTint)
            }
            HoverHandler { id: iconHover }
            MacToolTip {
                text: row.iconKey
                shown: iconHover.hovered
            }
        }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.color.withOpacity(Theme.color.border, 0.55)
    }
}
