import QtQuick
import QtQuick.Layouts
import Zelvor

// One external collaborator: photo or initial, name with the organisation (and "Awaiting
// response") pills, e-mail, then "Resend invite" while the invitation is out, and revoke.
Item {
    id: row

    required property MacTeamSettingsPage page
    required property string rowId
    required property string name
    required property string initial
    required property string avatar
    required property string organizationPill
    required property bool showsAwaitingResponse
    required property string email
    required property bool canResend
    required property bool isBusy
    required property string revokeHelp
    required property string revokeTitle
    required property bool isLast

    objectName: "team.external." + rowId
    implicitHeight: layout.implicitHeight + 2 * Theme.metrics.scaled(12)
    opacity: isBusy ? 0.6 : 1

    Behavior on opacity { MotionNumberAnimation {} }

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.scaled(16)
        anchors.rightMargin: Theme.metrics.scaled(16)
        spacing: Theme.metrics.scaled(12)

        MacRemoteAvatar {
            urlString: row.avatar.length > 0 ? row.avatar : undefined
            initial: row.initial
            size: Theme.metrics.scaled(28)
            tint: Theme.color.warning
        }
        Column {
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(2)
            Row {
                spacing: Theme.metrics.scaled(4)
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.name
                    textFormat: Text.PlainText
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                }
                MacSettingsPill {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.organizationPill
                    tint: Theme.color.warning
                }
                MacSettingsPill {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.showsAwaitingResponse
                    text: "Awaiting response"
                    tint: Theme.color.warning
                }
            }
            Text {
                width: parent.width
                visible: row.email.length > 0
                text: row.email
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
        }
        MacPushButton {
            objectName: "team.external.resend"
            visible: row.canResend
            enabled: !row.isBusy
            text: "Resend invite"
            onClicked: row.page.resendExternalInvite(row.rowId)
        }
        MacDestructiveIconButton {
            objectName: "team.external.revoke"
            isBusy: row.isBusy
            help: row.revokeHelp
            confirmTitle: row.revokeTitle
            confirmMessage: row.page.revokeMessage()
            confirmVerb: "Remove"
            onConfirmed: row.page.revokeExternalAccess(row.rowId)
        }
    }

    MacSettingsDivider {
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !row.isLast
        inset: Theme.metrics.scaled(16) + Theme.metrics.scaled(28) + Theme.metrics.scaled(12)
    }
}
