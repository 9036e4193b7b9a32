import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Zelvor

// The Profile tab: the header with photo, name and role, the details form, the appearance and
// interface size, the sign-in address, the organisation and sign-out, and account deletion. The editor holds the drafts and rules.
MacSettingsPage {
    id: page

    property MacProfileSettingsEditor editor
    readonly property MacSession session: MacApp.session

    objectName: "profileSettingsPage"
    title: "Profile"
    subtitle: "Manage your personal information and how you appear to your team."

    Component.onCompleted: if (editor) editor.prepareDrafts()

    FileDialog {
        id: photoChooser
        objectName: "profile.photoChooser"
        title: "Pick an image under 1MB."
        acceptLabel: "Choose"
        fileMode: FileDialog.OpenFile
        modality: Qt.WindowModal
        nameFilters: ["Images (*.jpg *.jpeg *.png *.gif *.webp)"]
        onAccepted: page.editor.uploadPhoto(selectedFile)
    }

    MacSettingsCard {
        padded: true

        RowLayout {
            width: parent.width
            spacing: Theme.metrics.scaled(16)

            MacAvatarBadge {
                visible: page.editor !== null && page.editor.hasProfile
                name: page.editor ? page.editor.headerName : ""
                email: page.editor ? page.editor.headerEmail : ""
                avatar: page.editor ? page.editor.avatar : ""
                size: Theme.metrics.scaled(64)
            }
            Rectangle {
                visible: page.editor === null || !page.editor.hasProfile
                implicitWidth: Theme.metrics.scaled(64)
                implicitHeight: Theme.metrics.scaled(64)
                radius: width / 2
                color: Theme.color.subtleFill
            }
            Column {
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(4)
                Text {
                    objectName: "profile.headerName"
                    width: parent.width
                    text: page.editor ? page.editor.headerName : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(20) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
                MacSettingsPill {
                    text: page.editor ? page.editor.roleText : ""
                    tint: page.editor && page.editor.isManager ? Theme.color.accent : Theme.color.textSecondary
                }
                Text {
                    visible: text.length > 0
                    width: parent.width
                    text: page.editor ? page.editor.headerEmail : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                }
            }
            MacPushButton {
                objectName: "profile.changePhoto"
                text: page.editor ? page.editor.photoLabel : ""
                enabled: page.editor !== null && !page.editor.isUploading
                onClicked: photoChooser.open()
            }
        }
    }

    MacSettingsGroup {
        label: "Your details"

        Column {
            width: parent.width
            spacing: Theme.metrics.scaled(16)

            MacSettingsField {
                objectName: "profile.name"
                label: "Display name"
                placeholder: "Your name"
                help: "This is how your name appears across the workspace."
                text: page.editor ? page.editor.nameDraft : ""
                onEdited: page.editor.nameDraft = text
                onSubmitted: page.editor.saveDetails()
            }
            MacSettingsField {
                objectName: "profile.email"
                label: "Email address"
                placeholder: "name@example.com"
                help: "Where Zelvor sends your notifications. Your sign in address does not change."
                text: page.editor ? page.editor.emailDraft : ""
                onEdited: page.editor.emailDraft = text
                onSubmitted: page.editor.saveDetails()
            }
            Column {
                width: parent.width
                spacing: Theme.metrics.scaled(4)
                Text {
                    text: "Role"
                    textFormat: Text.PlainText
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                }
                Rectangle {
                    width: Math.min(parent.width, Theme.metrics.scaled(360))
                    height: roleText.implicitHeight + 2 * Theme.metrics.scaled(8)
                    color: Theme.color.withOpacity(Theme.color.subtleFill, 0.5)
                    Text {
                        id: roleText
                        x: Theme.metrics.scaled(8)
                        anchors.verticalCenter: parent.verticalCenter
                        text: page.editor ? page.editor.roleText : ""
                        textFormat: Text.PlainText
                        color: Theme.color.textSecondary
                        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                    }
                }
                Text {
                    width: parent.width
                    text: "Your role decides what you can change. Ask a manager to change it."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                }
            }
            RowLayout {
                width: parent.width
                spacing: Theme.metrics.scaled(8)
                MacPushButton {
                    objectName: "profile.save"
                    text: page.editor ? page.editor.saveLabel : ""
                    enabled: page.editor !== null && page.editor.canSave
                    onClicked: page.editor.saveDetails()
                }
                MacPushButton {
                    objectName: "profile.cancel"
                    visible: page.editor !== null && page.editor.showsCancel
                    text: "Cancel"
                    onClicked: page.editor.discardChanges()
                }
                MacSettingsStatusLine {
                    objectName: "profile.status"
                    Layout.fillWidth: true
                    status: page.editor ? page.editor.status : null
                }
            }
        }
    }

    MacSettingsGroup {
        label: "Appearance"

        MacSettingsCard {
            MacSettingsRow {
                symbol: Theme.appearancePreference === "dark" ? "moon.fill"
                    : Theme.appearancePreference === "light" ? "sun.max.fill" : "circle.righthalf.filled"
                title: "Theme"
                detail: "System follows your desktop's light and dark setting."
                trailing: MacSegmentedPicker {
                    objectName: "appearancePicker"
                    options: Theme.appearanceOptions
                    current: Theme.appearancePreference
                    accessibleName: "Theme"
                    onPicked: (value) => Theme.chooseAppearance(value)
                }
            }
            MacSettingsDivider { inset: Theme.metrics.scaled(16) + Theme.metrics.scaled(28) + Theme.metrics.scaled(12) }
            MacSettingsRow {
                symbol: "textformat.size"
                title: "Interface size"
                detail: "How large the text, rows and spacing draw across the app."
                trailing: MacSegmentedPicker {
                    objectName: "interfaceSizePicker"
                    options: Theme.interfaceSizeOptions
                    current: MacApp.interfaceSize
                    accessibleName: "Interface size"
                    onPicked: (value) => Theme.chooseInterfaceSize(value)
                }
            }
        }
    }

    MacSettingsGroup {
        label: "Account"

        MacSettingsCard {
            MacSettingsRow {
                objectName: "profile.signedInAs"
                visible: page.editor !== null && page.editor.signedInEmail.length > 0
                symbol: "person.badge.key"
                title: "Signed in as"
                detail: page.editor ? page.editor.signedInEmail : ""
            }
            MacSettingsDivider {
                visible: page.editor !== null && page.editor.signedInEmail.length > 0
                inset: Theme.metrics.scaled(16) + Theme.metrics.scaled(28) + Theme.metrics.scaled(12)
            }
            MacSettingsRow {
                symbol: "building.2"
                title: "Organization"
                detail: page.editor ? page.editor.organizationLine : ""
            }
            MacSettingsDivider { inset: Theme.metrics.scaled(16) + Theme.metrics.scaled(28) + Theme.metrics.scaled(12) }
            MacSettingsRow {
                symbol: "rectangle.portrait.and.arrow.right"
                title: "Sign out"
                detail: "Signs out this computer only. Your other devices stay signed in."
                trailing: MacPushButton {
                    objectName: "profile.signOut"
                    text: "Sign out"
                    enabled: page.session.isSignedIn && page.editor !== null && !page.editor.isDeleting
                    onClicked: page.session.signOut()
                }
            }
        }
    }

    MacSettingsGroup {
        label: "Danger zone"
        detail: "Deleting your account permanently removes your data from Zelvor. This cannot be undone."

        MacSettingsCard {
            padded: true

            MacDestructiveButton {
                objectName: "profile.deleteAccount"
                title: "Delete account"
                confirmTitle: "Delete your account?"
                confirmMessage: "This permanently removes your account, your check-ins, your status updates and your comments. Your team will no longer see you as a member. This cannot be undone."
                confirmVerb: "Delete account"
                isBusy: page.editor !== null && page.editor.isDeleting
                prominent: true
                onConfirmed: page.editor.deleteAccount()
            }
        }
    }
}
