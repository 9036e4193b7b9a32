import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// A project group's header: the chevron that turns with the section, the title, the "EXT" tag of
// an external organisation, and the overdue and open badges. A click anywhere on the line
// toggles the section; a right-click asks for the section's menu.
AbstractButton {
    id: header

    property string label
    property bool isExternal: false
    property bool isExpanded: true
    property int openCount
    property int overdueCount
    property string help
    property string overdueHelp
    property string accessibleLabel
    property string accessibleValue
    property string accessibleHint
    signal toggleRequested()
    signal contextMenuRequested(point position)

    implicitHeight: Theme.metrics.scaled(30)
    leftPadding: Theme.metrics.scaled(14)
    topPadding: Theme.metrics.scaled(8)
    Accessible.role: Accessible.Button
    Accessible.name: accessibleLabel
    Accessible.description: DesignText.valueAndHint(accessibleValue, accessibleHint)
    MacToolTip {
        text: header.help
        shown: header.hovered && !externalHover.hovered
    }
    onClicked: toggleRequested()

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint) => header.contextMenuRequested(eventPoint.position)
    }

    contentItem: RowLayout {
        spacing: Theme.metrics.scaled(4)
        SymbolIcon {
            Layout.preferredWidth: Theme.metrics.scaled(10)
            name: "chevron.right"
            size: Theme.metrics.scaled(9)
            weight: Font.DemiBold
            color: Theme.color.textSecondary
            rotation: header.isExpanded ? 90 : 0
            Behavior on rotation { MotionNumberAnimation { standard: true } }
        }
        MacSidebarSectionLabel {
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            text: header.label
        }
        Text {
            objectName: "sidebarSection.externalTag"
            visible: header.isExternal
            text: "EXT"
            textFormat: Text.PlainText
            color: Theme.color.accent
            font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            Accessible.name: "External organization"

            HoverHandler { id: externalHover }
            MacToolTip {
                text: "External organization"
                shown: externalHover.hovered
            }
        }
        MacSidebarCountBadge {
            visible: header.overdueCount > 0
            count: header.overdueCount
            overdue: true
            help: header.overdueHelp
        }
        MacSidebarCountBadge {
            Layout.rightMargin: Theme.metrics.scaled(12)
            visible: header.openCount > 0
            count: header.openCount
        }
    }
    background: Item {}
}
