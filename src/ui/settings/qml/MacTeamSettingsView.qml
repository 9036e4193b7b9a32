import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The Team tab: statistics, the invite form and the roster with roles, resends and removals.
// The page object computes every text and rule; this lays it out.
MacSettingsPage {
    id: view

    required property MacTeamSettingsPage page

    objectName: "teamSettingsPage"
    title: "Team"
    subtitle: page.subtitle

    Component.onCompleted: page.mount()

    Row {
        spacing: Theme.metrics.scaled(12)
        MacSettingsStat { objectName: "team.members"; value: view.page.memberCountText; label: "Members" }
        MacSettingsStat { objectName: "team.managers"; value: view.page.managerCountText; label: "Managers" }
        MacSettingsStat { objectName: "team.pending"; value: view.page.pendingCountText; label: "Invites outstanding" }
    }

    MacSettingsGroup {
        label: "Invite"
        detail: "Internal invites join your organization. External invites give somebody from another company access to the projects and tasks you share with them."

        MacSettingsCard {
            padded: true

            MacSegmentedPicker {
                objectName: "team.inviteKind"
                options: view.page.inviteKindOptions
                current: view.page.inviteKind
                accessibleName: "Invite kind"
                onPicked: (value) => view.page.inviteKind = value
            }
            RowLayout {
                width: parent.width
                spacing: Theme.metrics.scaled(8)
                MacTextField {
                    objectName: "team.inviteEmail"
                    Layout.fillWidth: true
                    placeholderText: "name@company.com"
                    enabled: !view.page.isSendingInvite
                    text: view.page.inviteEmail
                    Accessible.name: "Email address to invite"
                    onTextEdited: view.page.inviteEmail = text
                    onAccepted: view.page.sendInvite()
                }
                MacPushButton {
                    objectName: "team.sendInvite"
                    text: view.page.sendLabel
                    enabled: view.page.canSendInvite
                    onClicked: view.page.sendInvite()
                }
            }
            Text {
                width: parent.width
                text: "Sending an invite emails that address straight away."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
        }
    }

    MacSettingsGroup {
        label: "Members"
        detail: view.page.membersDetail

        MacSettingsCard {
            Item {
                visible: view.page.showsLoadingRow
                width: parent.width
                height: visible ? loadingRow.implicitHeight + 2 * Theme.metrics.scaled(16) : 0
                Row {
                    id: loadingRow
                    x: Theme.metrics.scaled(16)
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.metrics.scaled(8)
                    BusyIndicator {
                        width: Theme.metrics.scaled(16)
                        height: width
                        running: parent.visible
                    }
                    Text {
                        text: "Loading your team\u2026"
                        textFormat: Text.PlainText
                        color: Theme.color.textSecondary
                        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                    }
                }
            }
            MacSettingsEmptyRow {
                visible: view.page.showsEmptyRow
                text: "Nobody else is in this organization yet."
            }
            ListView {
                objectName: "team.roster"
                width: parent.width
                height: contentHeight
                interactive: false
                model: view.page.roster
                delegate: MacTeamRosterRowView {
                    width: ListView.view.width
                    page: view.page
                }
            }
        }
    }

    MacSettingsGroup {
        label: "External collaborators"
        detail: "People from another organization who can see the projects and tasks you share with them."

        MacSettingsCard {
            MacSettingsEmptyRow {
                visible: view.page.externalMembers.count === 0
                text: "No external collaborators added yet."
            }
            ListView {
                objectName: "team.externalMembers"
                width: parent.width
                height: contentHeight
                interactive: false
                model: view.page.externalMembers
                delegate: MacExternalMemberRowView {
                    width: ListView.view.width
                    page: view.page
                }
            }
        }
    }

    MacSettingsGroup {
        label: "Organizations that invited you"
        detail: "Other companies that have asked you to collaborate."

        MacSettingsCard {
            MacSettingsEmptyRow {
                visible: view.page.invitingOrganizations.count === 0
                text: "No external organizations have invited you yet."
            }
            ListView {
                objectName: "team.invitingOrganizations"
                width: parent.width
                height: contentHeight
                interactive: false
                model: view.page.invitingOrganizations
                delegate: MacInvitingOrganizationRowView {
                    width: ListView.view.width
                    page: view.page
                }
            }
        }
    }

    MacSettingsStatusLine {
        objectName: "team.status"
        width: parent.width
        status: view.page.status
    }
}
