import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// A project's row: its icon in the project's tint, its name, the overdue number in the danger
// colour and the open-task badge. The whole row is one accessible element; the tooltip is the
// full name, and the overdue number explains itself. A right-click asks for the project's menu.
ItemDelegate {
    id: row

    property string title
    property string projectIcon
    property string tokenColor
    property int badge
    property int overdueCount
    property string overdueHelp
    property string help
    property string accessibleValue
    property bool selected: false
    signal contextMenuRequested(point position)

    readonly property color tint: Theme.color.projectTint(tokenColor)

    implicitHeight: Theme.metrics.scaled(28)
    leftPadding: Theme.metrics.scaled(16)
    rightPadding: Theme.metrics.scaled(12)
    highlighted: selected
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    Accessible.description: accessibleValue
    MacToolTip {
        text: row.help
        shown: row.hovered && !overdueHover.hovered
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint) => row.contextMenuRequested(eventPoint.position)
    }

    contentItem: RowLayout {
        spacing: Theme.metrics.scaled(8)
        Item {
            Layout.preferredWidth: Theme.metrics.scaled(16)
            Layout.preferredHeight: Theme.metrics.scaled(16)
            ProjectIconGlyph {
                anchors.centerIn: parent
                icon: row.projectIcon
                size: Theme.metrics.scaled(13)
                tint: row.tint
                fallbackSize: Theme.metrics.scaled(13)
            }
        }
        Text {
            Layout.fillWidth: true
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
        }
        Text {
            objectName: "sidebarRow.overdue"
            visible: row.overdueCount > 0
            text: row.overdueCount
            textFormat: Text.PlainText
            color: Theme.color.destructive
            font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            Accessible.ignored: true

            HoverHandler { id: overdueHover }
            MacToolTip {
                text: row.overdueHelp
                shown: overdueHover.hovered
            }
        }
        Text {
            visible: row.badge > 0
            text: row.badge
            textFormat: Text.PlainText
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
            Accessible.ignored: true
        }
    }
    background: Rectangle {
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.scaled(8)
        anchors.rightMargin: Theme.metrics.scaled(8)
        radius: Theme.metrics.scaled(6)
        color: row.selected ? Theme.color.accentWash : (row.hovered ? Theme.color.hoverFill : "transparent")
    }
}
