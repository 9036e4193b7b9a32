import QtQuick
import QtQuick.Layouts
import Zelvor

// One team project of the Workspace page: its glyph, name and summary, then Archive or Restore
// and the delete button that asks first.
Item {
    id: row

    required property MacWorkspaceSettingsPage page
    required property string rowId
    required property string name
    required property string summary
    required property string icon
    required property string projectColor
    required property bool isArchived
    required property bool isBusy
    required property string toggleLabel
    required property string toggleHelp
    required property string deleteHelp
    required property string deleteTitle
    required property bool isLast

    objectName: "workspace.project." + rowId
    implicitHeight: layout.implicitHeight + 2 * Theme.metrics.scaled(12)
    opacity: isBusy ? 0.6 : 1

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.scaled(16)
        anchors.rightMargin: Theme.metrics.scaled(16)
        spacing: Theme.metrics.scaled(12)

        MacSettingsGlyph {
            symbol: "folder.fill"
            tint: Theme.color.accent
            size: Theme.metrics.scaled(28)
        }
        Column {
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(2)
            Text {
                width: parent.width
                text: row.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            Text {
                width: parent.width
                text: row.summary
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
        }
        MacPushButton {
            objectName: "workspace.toggleArchived"
            enabled: !row.isBusy
            text: row.toggleLabel
            Accessible.description: row.toggleHelp
            onClicked: row.page.toggleArchived(row.rowId)
        }
        MacDestructiveIconButton {
            objectName: "workspace.delete"
            isBusy: row.isBusy
            help: row.deleteHelp
            confirmTitle: row.deleteTitle
            confirmMessage: row.page.deleteMessage()
            confirmVerb: "Delete project"
            onConfirmed: row.page.deleteProject(row.rowId)
        }
    }

    MacSettingsDivider {
        anchors.bottom: parent.bottom
        visible: !row.isLast
        inset: Theme.metrics.scaled(16) + Theme.metrics.scaled(28) + Theme.metrics.scaled(12)
    }
}
