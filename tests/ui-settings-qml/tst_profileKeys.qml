import QtQuick
import QtTest
import Zelvor
import SettingsTest

// The manager's Profile page driven from the keyboard: Return in the name or e-mail field saves
// like the save button, and only a real change; the pickers' segments take Space; Sign out asks
// the session only while somebody is signed in.
Item {
    id: window
    width: 828
    height: 736

    Component {
        id: profileComponent
        MacProfileSettingsView {
            anchors.fill: parent
            editor: Fixture.tabs.profile
        }
    }

    TestCase {
        name: "ProfileKeys"
        when: windowShown

        function init() {
            failOnWarning(/.*/)
        }

        function cleanup() {
            Fixture.session.signedIn = true
            Theme.chooseAppearance("system")
            Theme.chooseInterfaceSize("medium")
        }

        function type(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function openPage() {
            const view = createTemporaryObject(profileComponent, window)
            tryVerify(() => Fixture.tabs.profile.hasProfile, 30000)
            return view
        }

        function statusId(editor) {
            return editor.status ? editor.status.id : ""
        }

        function segment(picker, title) {
            const pending = [picker]
            while (pending.length > 0) {
                const item = pending.shift()
                if (item.modelData !== undefined && item.modelData.title === title)
                    return item
                for (let i = 0; i < item.children.length; ++i)
                    pending.push(item.children[i])
            }
            return null
        }

        function test_returnInAFieldSavesOnlyAChange_data() {
            return [
                { tag: "display name", field: "profile.name", draft: "nameDraft", shown: "headerName", typed: " Keys" },
                { tag: "email address", field: "profile.email", draft: "emailDraft", shown: "headerEmail", typed: "x" },
            ]
        }

        function test_returnInAFieldSavesOnlyAChange(data) {
            const view = openPage()
            const editor = Fixture.tabs.profile
            const input = findChild(findChild(view, data.field), "settingsField.field")
            verify(input)
            const before = editor[data.draft]
            compare(input.text, before)
            input.forceActiveFocus()
            const status = statusId(editor)
            keyClick(Qt.Key_Return)
            verify(!editor.isSaving, "nothing changed, nothing to save")
            compare(statusId(editor), status)

            keyClick(Qt.Key_End)
            type(data.typed)
            compare(editor[data.draft], before + data.typed)
            keyClick(Qt.Key_Return)
            tryVerify(() => statusId(editor) !== status && !editor.isSaving, 30000)
            compare(editor.status.text, "Saved")
            compare(editor[data.shown], before + data.typed)
            verify(!editor.hasChanges)

            editor[data.draft] = before
            editor.saveDetails()
            tryVerify(() => !editor.isSaving && editor[data.shown] === before, 30000)
        }

        function test_spaceOnASegmentChoosesIt_data() {
            return [
                { tag: "theme", picker: "appearancePicker", shown: "System", chosen: "Dark",
                  read: () => Theme.appearancePreference, expected: "dark" },
                { tag: "interface size", picker: "interfaceSizePicker", shown: "Medium", chosen: "Extra Large",
                  read: () => Theme.interfaceScale, expected: 1.45 },
            ]
        }

        function test_spaceOnASegmentChoosesIt(data) {
            const view = openPage()
            const picker = findChild(view, data.picker)
            verify(picker)
            verify(segment(picker, data.shown).checked, "the current choice is the selected segment")
            const chosen = segment(picker, data.chosen)
            chosen.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(data.read(), data.expected)
        }

        function test_signOutAsksTheSessionWhileSignedIn() {
            const view = openPage()
            const button = findChild(view, "profile.signOut")
            verify(button.enabled)
            const asked = Fixture.session.signOutRequests
            button.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(Fixture.session.signOutRequests, asked + 1)

            Fixture.session.signedIn = false
            verify(!button.enabled)
            keyClick(Qt.Key_Space)
            compare(Fixture.session.signOutRequests, asked + 1)
        }
    }
}
