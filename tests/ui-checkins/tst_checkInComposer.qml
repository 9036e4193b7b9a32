import QtQuick
import QtTest
import Zelvor
import CheckInsTest

// The composer over Maya's page on a day she has not checked in yet: its prompt and button, a
// blank draft that cannot be sent, a post that turns it to follow-ups, and a refused post that
// keeps the draft.
Item {
    id: window
    width: 640
    height: 200

    Component {
        id: composerComponent
        MacCheckInComposer {
            width: window.width
            page: PageFixture.page
        }
    }

    TestCase {
        name: "CheckInComposer"
        when: windowShown

        function init() {
            failOnWarning(/.*/)
            PageFixture.reset()
        }

        function field(composer) { return findChild(composer, "checkInsPage.composer.field") }
        function submit(composer) { return findChild(composer, "checkInsPage.composer.submit") }
        function type(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_aBlankDraftCannotBeSent() {
            const composer = createTemporaryObject(composerComponent, window)
            compare(field(composer).placeholderText, "What are you working on today?")
            compare(PageFixture.page.submitLabel, "Check in")
            field(composer).forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Space)
            compare(PageFixture.page.draft, "  ")
            verify(!submit(composer).enabled)
            keyClick(Qt.Key_Return)
            verify(!PageFixture.page.isSubmitting)
            compare(PageFixture.page.draft, "  ")
        }

        function test_aPostTurnsTheComposerToFollowUps() {
            const composer = createTemporaryObject(composerComponent, window)
            field(composer).forceActiveFocus()
            type("Planning the launch")
            compare(PageFixture.page.draft, "Planning the launch")
            verify(submit(composer).enabled)
            mouseClick(submit(composer))
            tryCompare(PageFixture.page, "submitLabel", "Send update", 30000)
            tryCompare(field(composer), "text", "")
            compare(field(composer).placeholderText, "Anything else you worked on or want the team to know?")
            verify(!submit(composer).enabled)
        }

        function test_aRefusedPostKeepsTheDraft() {
            PageFixture.withholdCheckInsSwitch()
            const composer = createTemporaryObject(composerComponent, window)
            field(composer).forceActiveFocus()
            type("Blocked")
            keyClick(Qt.Key_Return)
            tryCompare(PageFixture.page, "errorMessage", "Daily check-ins are turned off for your workspace.")
            compare(field(composer).text, "Blocked")
            compare(PageFixture.page.submitLabel, "Check in")
        }
    }
}
