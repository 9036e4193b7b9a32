import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The Workspace tab: statistics, the organisation's name with its rename, daily check-ins and
// their page note, the dashboard shortcuts, and the active and archived projects.
MacSettingsPage {
    id: view

    required property MacWorkspaceSettingsPage page

    objectName: "workspaceSettingsPage"
    title: "Workspace"
    subtitle: "Manage your projects and the settings everyone on the team shares."

    Component.onCompleted: page.mount()

    Row {
        spacing: Theme.metrics.scaled(12)
        MacSettingsStat { objectName: "workspace.active"; value: view.page.activeCountText; label: "Active projects" }
        MacSettingsStat { objectName: "workspace.archived"; value: view.page.archivedCountText; label: "Archived" }
        MacSettingsStat { objectName: "workspace.open"; value: view.page.openTaskText; label: "Open tasks" }
    }

    MacSettingsGroup {
        label: "Organization"
        detail: "The name your teammates see in their sidebar."

        MacSettingsCard {
            padded: true

            RowLayout {
                visible: view.page.canRename
                width: parent.width
                spacing: Theme.metrics.scaled(8)
                MacTextField {
                    objectName: "workspace.organizationName"
                    Layout.maximumWidth: Theme.metrics.scaled(320)
                    Layout.fillWidth: true
                    placeholderText: "Your company or team"
                    enabled: !view.page.isRenaming
                    text: view.page.organizationDraft
                    Accessible.name: "Organization name"
                    onTextEdited: view.page.organizationDraft = text
                    onAccepted: view.page.submitRename()
                }
                MacPushButton {
                    objectName: "workspace.rename"
                    text: view.page.renameLabel
                    enabled: view.page.canSubmitRename && !view.page.isRenaming
                    onClicked: view.page.submitRename()
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                visible: view.page.canRename
                width: Math.min(parent.width, Theme.metrics.scaled(420))
                text: "Renaming changes the name everywhere, for everyone in the organization at once."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
            TextEdit {
                objectName: "workspace.organizationText"
                visible: !view.page.canRename
                readOnly: true
                selectByMouse: true
                text: view.page.organizationText
                textFormat: TextEdit.PlainText
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            Text {
                visible: !view.page.canRename
                width: Math.min(parent.width, Theme.metrics.scaled(420))
                text: "Only the person who created this organization can rename it."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
        }
    }

    MacAlert {
        objectName: "workspace.renameAlert"
        visible: view.page.isConfirmingRename
        title: view.page.renameTitle
        text: view.page.renameMessage
        acceptText: "Rename organization"
        rejectText: "Cancel"
        onAnswered: (accepted) => accepted ? view.page.confirmRename() : view.page.cancelRename()
    }

    MacSettingsGroup {
        label: "Daily check-ins"

        MacSettingsCard {
            MacSettingsRow {
                symbol: "clipboard"
                title: "Daily check-ins"
                detail: "When off, nobody can post check-ins, the Check-ins surface is unavailable, and the sidebar row is hidden for everyone."
                trailing: Switch {
                    objectName: "workspace.checkIns"
                    checked: view.page.checkInsEnabled
                    enabled: !view.page.isSavingCheckIns
                    Accessible.name: "Daily check-ins"
                    onToggled: view.page.setCheckInsEnabled(checked)
                }
            }
        }
    }

    MacSettingsGroup {
        label: "Check-ins page note"
        detail: "Optional message everyone sees at the top of the Check-ins page while daily check-ins are on."

        MacSettingsCard {
            padded: true

            Rectangle {
                width: parent.width
                height: Theme.metrics.scaled(96)
                color: Theme.color.surface
                border.color: Theme.color.border
                border.width: 1
                ScrollView {
                    anchors.fill: parent
                    anchors.margins: Theme.metrics.scaled(8)
                    TextArea {
                        id: note
                        objectName: "workspace.note"
                        text: view.page.noteDraft
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        color: Theme.color.textPrimary
                        background: null
                        Accessible.name: "Check-ins page note"
                        onTextChanged: {
                            if (text === view.page.noteDraft)
                                return
                            const kept = view.page.limitNote(text, cursorPosition, inputMethodComposing)
                            if (text !== view.page.noteDraft) {
                                text = view.page.noteDraft
                                cursorPosition = kept
                            }
                        }
                    }
                }
            }
            RowLayout {
                width: parent.width
                spacing: Theme.metrics.scaled(8)
                Text {
                    objectName: "workspace.noteCounter"
                    text: view.page.noteCounter
                    textFormat: Text.PlainText
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                }
                Item { Layout.fillWidth: true }
                MacPushButton {
                    objectName: "workspace.saveNote"
                    text: view.page.saveNoteLabel
                    enabled: view.page.canSaveNote
                    onClicked: view.page.saveNote()
                }
            }
        }
    }

    MacSettingsGroup {
        label: "Dashboard shortcuts"
        detail: "Which smart filters appear in navigation for everyone on the team."

        MacSettingsCard {
            Repeater {
                model: view.page.shortcuts

                Column {
                    id: shortcut

                    required property var modelData

                    width: parent.width
                    MacSettingsRow {
                        symbol: "line.3.horizontal"
                        title: shortcut.modelData.label
                        detail: shortcut.modelData.detail
                        trailing: Switch {
                            objectName: "workspace.shortcut." + shortcut.modelData.filterId
                            checked: shortcut.modelData.shown
                            enabled: shortcut.modelData.enabled
                            Accessible.name: shortcut.modelData.label
                            onToggled: view.page.setShortcutShown(shortcut.modelData.filterId, checked)
                        }
                    }
                    MacSettingsDivider {
                        visible: !shortcut.modelData.isLast
                        inset: Theme.metrics.scaled(16) + Theme.metrics.scaled(28) + Theme.metrics.scaled(12)
                    }
                }
            }
        }
    }

    MacSettingsGroup {
        label: "Active projects"
        detail: view.page.activeDetail

        MacSettingsCard {
            MacSettingsEmptyRow {
                visible: view.page.activeProjects.count === 0 && !view.page.showsLoadingRow
                text: "No active projects. Create one from the sidebar."
            }
            MacSettingsEmptyRow {
                visible: view.page.showsLoadingRow
                text: "Loading your projects\u2026"
            }
            ListView {
                objectName: "workspace.activeProjects"
                width: parent.width
                height: contentHeight
                interactive: false
                model: view.page.activeProjects
                delegate: MacWorkspaceProjectRowView {
                    width: ListView.view.width
                    page: view.page
                }
            }
        }
    }

    MacSettingsGroup {
        visible: view.page.archivedProjects.count > 0
        label: "Archived"
        detail: "Out of the sidebar and out of every task list. Restoring puts a project back exactly as it was."

        MacSettingsCard {
            ListView {
                objectName: "workspace.archivedProjects"
                width: parent.width
                height: contentHeight
                interactive: false
                model: view.page.archivedProjects
                delegate: MacWorkspaceProjectRowView {
                    width: ListView.view.width
                    page: view.page
                }
            }
        }
    }

    MacSettingsStatusLine {
        objectName: "workspace.status"
        width: parent.width
        status: view.page.status
    }
}
