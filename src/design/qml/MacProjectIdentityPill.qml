import QtQuick
import Zelvor

// A project as a small-capitals capsule: its icon in its colour and its name. Spoken as
// "Project " and the name in its own case.
MacPillCapsule {
    id: root

    property string projectName
    property var projectIcon
    property var projectColor

    maximumWidth: scaled(240)
    tooltip: projectName

    Accessible.role: Accessible.StaticText
    Accessible.name: DesignText.projectIdentity(projectName)

    Row {
        spacing: root.scaled(4)

        Item {
            width: root.scaled(14)
            height: root.scaled(14)
            anchors.verticalCenter: parent.verticalCenter
            ProjectIconGlyph {
                objectName: "identityPill.icon"
                anchors.centerIn: parent
                icon: root.projectIcon
                size: root.scaled(12)
                fallbackSize: root.scaled(11)
                weight: Font.DemiBold
                tint: Theme.color.projectTint(root.projectColor)
            }
        }

        MacPillCaption {
            objectName: "identityPill.caption"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.maximumWidth - root.scaled(14) - root.scaled(4))
            text: root.projectName
        }
    }
}
