import QtQuick
import QtQuick.Layouts
import Zelvor

// Where the project sits: its parent (a section, "Projects" or another organisation) and a chevron,
// then the project itself. A project without a parent, a personal one, begins with its own pill.
RowLayout {
    id: row

    required property MacProjectHeaderPath path

    objectName: "projectPage.path"
    spacing: Theme.metrics.scaled(8)

    MacProjectContextPill {
        objectName: "projectPage.parentPill"
        visible: row.path.hasParent
        title: row.path.parentLabel
        // Gives way first when the header is narrow.
        Layout.fillWidth: true
        Layout.preferredWidth: implicitWidth
        Layout.maximumWidth: implicitWidth
        Accessible.role: Accessible.StaticText
        Accessible.name: row.path.parentDescription
    }
    SymbolIcon {
        objectName: "projectPage.pathChevron"
        visible: row.path.hasParent
        name: "chevron.right"
        size: Theme.metrics.scaled(10)
        weight: Font.DemiBold
        color: Theme.color.withOpacity(Theme.color.textSecondary, 0.55)
        Accessible.ignored: true
    }
    MacProjectIdentityPill {
        objectName: "projectPage.identityPill"
        Layout.minimumWidth: implicitWidth
        projectName: row.path.projectName
        projectIcon: row.path.projectIcon
        projectColor: row.path.projectColor
    }
    Item { Layout.fillWidth: true }
}
