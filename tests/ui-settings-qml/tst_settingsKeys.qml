import QtQuick
import QtTest
import Zelvor
import SettingsTest

// The manager's Team and Workspace pages driven from the keyboard: Return in a field runs the
// action of the field's button (send the invite, ask to rename the organisation), but only when
// that button could.
Item {
    id: window
    width: 828
    height: 736

    Component {
        id: teamComponent
        MacTeamSettingsView {
            anchors.fill: parent
            page: Fixture.tabs.team
        }
    }
    Component {
        id: workspaceComponent
        MacWorkspaceSettingsView {
            anchors.fill: parent
            page: Fixture.tabs.workspace
        }
    }

    TestCase {
        name: "SettingsKeys"
        when: windowShown

        function init() {
            failOnWarning(/.*/)
        }

        function type(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_returnInTheInviteAddressSendsTheInvite() {
            const view = createTemporaryObject(teamComponent, window)
            const page = Fixture.tabs.team
            const address = findChild(view, "team.inviteEmail")
            verify(address)
            tryVerify(() => address.enabled)
            address.forceActiveFocus()
            keyClick(Qt.Key_Return)
            verify(!page.isSendingInvite, "an empty address sends nothing")

            const email = "keys." + Date.now() + "@example.com"
            type(email)
            compare(page.inviteEmail, email)
            keyClick(Qt.Key_Return)
            tryCompare(page, "inviteEmail", "", 30000)
            verify(Fixture.isInvited(email))
        }

        function test_returnInTheOrganisationNameAsksOnlyForARealRename() {
            const view = createTemporaryObject(workspaceComponent, window)
            const page = Fixture.tabs.workspace
            tryVerify(() => page.canRename, 30000)
            const name = findChild(view, "workspace.organizationName")
            verify(name)
            name.forceActiveFocus()
            keyClick(Qt.Key_Return)
            verify(!page.isConfirmingRename, "the current name is no rename")

            keyClick(Qt.Key_End)
            type(" Labs")
            keyClick(Qt.Key_Return)
            tryCompare(page, "isConfirmingRename", true)
            page.cancelRename()
            verify(!page.isConfirmingRename)
        }
    }
}
