import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// One person of the Team page's roster: avatar, name with its pills, e-mail, then the resend
// button, the role (a picker for other active people) and the remove button.
Item {
    id: row

    required property MacTeamSettingsPage page
    required property string rowId
    required property string name
    required property string avatar
    required property string email
    required property string emailLine
    required property bool isSelf
    required property string statusPill
    required property string statusTint
    required property bool canResend
    required property bool showsRoleMenu
    required property int roleIndex
    required property string roleText
    required property bool roleIsManager
    required property bool canRemove
    required property bool isBusy
    required property string removeHelp
    required property string removeTitle
    required property bool isLast

    objectName: "team.row." + rowId
    implicitHeight: layout.implicitHeight + 2 * Theme.metrics.scaled(12)
    opacity: isBusy ? 0.6 : 1
    Behavior on opacity { MotionNumberAnimation {} }

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.scaled(16)
        anchors.rightMargin: Theme.metrics.scaled(16)
        spacing: Theme.metrics.scaled(12)

        MacAvatarBadge {
            name: row.name
            email: row.email
            avatar: row.avatar
            size: Theme.metrics.scaled(28)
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
                    visible: row.isSelf
                    text: "You"
                }
                MacSettingsPill {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.statusPill.length > 0
                    text: row.statusPill
                    tint: row.statusTint === "danger" ? Theme.color.destructive : Theme.color.warning
                }
            }
            Text {
                width: parent.width
                visible: row.emailLine.length > 0
                text: row.emailLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
        }
        // Only invited people have one: made for their rows alone.
        Loader {
            active: row.canResend
            visible: active
            sourceComponent: MacPushButton {
                id: resendButton
                objectName: "team.resend"
                enabled: !row.isBusy
                text: "Resend invite"
                onClicked: row.page.resendInvite(row.rowId)
                MacToolTip {
                    text: "Emails this address a fresh invitation"
                    shown: resendButton.hovered
                }
            }
        }
        // The role column keeps one width, whatever it holds.
        Item {
            Layout.preferredWidth: Theme.metrics.scaled(96)
            implicitHeight: Math.max(rolePicker.implicitHeight, roleLabel.implicitHeight)
            // Made while the row is busy only: a roster holds one row per person.
            Loader {
                anchors.centerIn: parent
                active: row.isBusy
                sourceComponent: BusyIndicator {
                    objectName: "team.roleBusy"
                    running: true
                    width: Theme.metrics.scaled(16)
                    height: Theme.metrics.scaled(16)
                }
            }
            MacSettingsPicker {
                id: rolePicker
                objectName: "team.role"
                anchors.centerIn: parent
                visible: row.showsRoleMenu && !row.isBusy
                model: ["Manager", "Member"]
                currentIndex: row.roleIndex
                Accessible.name: "Role of " + row.name
                onActivated: (index) => row.page.changeRole(row.rowId, index)
            }
            Text {
                id: roleLabel
                anchors.centerIn: parent
                visible: !row.showsRoleMenu && !row.isBusy
                text: row.roleText
                textFormat: Text.PlainText
                color: row.roleIsManager ? Theme.color.accent : Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
        }
        // The own row keeps the remove button's room, so the columns line up.
        Item {
            visible: !row.canRemove
            implicitWidth: Theme.metrics.scaled(24)
            implicitHeight: Theme.metrics.scaled(24)
        }
        MacDestructiveIconButton {
            objectName: "team.remove"
            visible: row.canRemove
            isBusy: row.isBusy
            help: row.removeHelp
            confirmTitle: row.removeTitle
            confirmMessage: row.page.removeMessage()
            confirmVerb: "Remove"
            onConfirmed: row.page.removeMember(row.rowId)
        }
    }

    MacSettingsDivider {
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !row.isLast
        inset: Theme.metrics.scaled(16) + Theme.metrics.scaled(28) + Theme.metrics.scaled(12)
    }
}
