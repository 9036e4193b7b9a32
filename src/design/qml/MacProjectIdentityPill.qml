import QtQuick
import Zelvor

// A project as a small-capitals capsule: its icon in its colour and its name. Spoken as
// "Project " and the name in its own case.
MacPillCapsule {
    id: root

    property string projectName
    property var projectIcon
    property var projectColor
    readonly property real iconSide: Theme.metrics.scaled(14)

    maximumWidth: Theme.metrics.scaled(240)
    contentWidth: iconSide + row.spacing + caption.naturalWidth
    contentHeight: Math.max(iconSide, caption.implicitHeight)
    tooltip: projectName

    Accessible.role: Accessible.StaticText
    Accessible.name: DesignText.projectIdentity(projectName)

    Row {
        id: row
        height: parent.height
        spacing: Theme.metrics.scaled(4)

        Item {
            width: root.iconSide
            height: root.iconSide
            anchors.verticalCenter: parent.verticalCenter
            ProjectIconGlyph {
                objectName: "identityPill.icon"
                anchors.centerIn: parent
                icon: root.projectIcon
                size: Theme.metrics.scaled(12)
                fallbackSize: Theme.metrics.scaled(11)
                weight: Font.DemiBold
                tint: Theme.color.projectTint(root.projectColor)
            }
        }

        MacPillCaption {
            id: caption
            objectName: "identityPill.caption"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, root.availableWidth - root.iconSide - row.spacing)
            text: root.projectName
        }
    }
}
