import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// A fixed surface's row: its symbol (the route glyph for the Team Pipeline), its title and its
// badge (none for 0), highlighted while selected.
ItemDelegate {
    id: row

    property string title
    property string symbol
    property bool hasRouteIcon: false
    property int badge
    property bool selected: false

    implicitHeight: Theme.metrics.scaled(28)
    leftPadding: Theme.metrics.scaled(16)
    rightPadding: Theme.metrics.scaled(12)
    highlighted: selected
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    Accessible.description: badge > 0 ? String(badge) : ""

    contentItem: RowLayout {
        spacing: Theme.metrics.scaled(8)
        Item {
            Layout.preferredWidth: Theme.metrics.scaled(16)
            Layout.preferredHeight: Theme.metrics.scaled(16)
            SymbolIcon {
                objectName: "sidebarRow.symbol"
                anchors.centerIn: parent
                visible: !row.hasRouteIcon
                name: row.hasRouteIcon ? "" : row.symbol
                size: Theme.metrics.scaled(14)
                color: row.selected ? Theme.color.accent : Theme.color.textSecondary
            }
            PipelineRouteIcon {
                objectName: "sidebarRow.routeIcon"
                anchors.centerIn: parent
                visible: row.hasRouteIcon
                size: Theme.metrics.scaled(14)
                lineWidth: Theme.metrics.scaled(1.5)
                color: row.selected ? Theme.color.accent : Theme.color.textSecondary
            }
        }
        Text {
            Layout.fillWidth: true
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
        }
        Text {
            visible: row.badge > 0
            text: row.badge
            textFormat: Text.PlainText
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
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
