import QtQuick
import QtTest
import Zelvor
import ProjectCardsTest

// The project hub's cards over a fresh project of Maya's workspace: each card's keys and clicks,
// and what the backend holds after them.
TestCase {
    name: "ProjectCards"
    width: 320
    height: 1200
    visible: true
    when: windowShown

    function initTestCase() {
        Fixture.open()
        verify(Fixture.page !== null, "the project page was not made")
    }
    function init() { failOnWarning(/.*/) }

    Component {
        id: hubComponent
        MacProjectHub {
            width: 288
            height: 1200
            page: Fixture.page
        }
    }

    function makeHub() {
        const hub = createTemporaryObject(hubComponent, this)
        verify(hub !== null)
        return hub
    }
    function child(hub, name) {
        let found = null
        tryVerify(() => (found = findChild(hub, name)) !== null && found.visible, 20000, "no " + name)
        return found
    }
    // A row's buttons show only under the pointer, and a row learns of the pointer only by a move.
    function hoverOver(item) {
        mouseMove(item.Window.contentItem, 1, 1)
        mouseMove(item)
    }
    // The list may still be making room when the pointer arrives, so the pointer follows the
    // button until its row has noticed it.
    function hoverClick(button) {
        hoverOver(button)
        tryVerify(() => {
            mouseMove(button)
            return button.enabled && button.opacity === 1
        }, 10000, "the button did not show on hover")
        mouseClick(button)
    }
    function isInside(item, ancestor) {
        for (let parent = item; parent; parent = parent.parent) {
            if (parent === ancestor)
                return true
        }
        return false
    }
    function type(text) {
        for (const character of text)
            keyClick(character)
    }

    // The add button opens the composer below the notes with the focus in it; Escape closes it
    // without a note; Ctrl+Return saves the note, and the backend holds it.
    function test_notesComposerFocusesCancelsOnEscapeAndSavesOnCtrlReturn() {
        const hub = makeHub()
        const notes = Fixture.page.notes
        const before = notes.count
        const composer = findChild(hub, "projectPage.noteComposer")
        mouseClick(child(hub, "projectPage.addNote"))
        const editor = child(hub, "projectPage.noteEditor")
        tryVerify(() => editor.activeFocus, 5000, "the composer did not take the focus")
        verify(isInside(editor, composer))
        const list = findChild(hub, "projectPage.noteList")
        verify(composer.mapToItem(null, 0, 0).y >= list.mapToItem(null, 0, list.height).y,
               "the composer is not below the notes")
        type("Draft")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !composer.active)
        compare(notes.count, before)
        compare(notes.draft, "")

        mouseClick(child(hub, "projectPage.addNote"))
        const reopened = child(hub, "projectPage.noteEditor")
        tryVerify(() => reopened.activeFocus)
        type("Agenda")
        keyClick(Qt.Key_Return)
        type("Room")
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        tryVerify(() => notes.count === before + 1, 20000)
        verify(!composer.active, "saving closes the editor")
        tryVerify(() => Fixture.stored("projects", "project_notes").indexOf("Agenda\\nRoom") >= 0, 20000,
                  "the note with its line break did not reach the backend")
    }

    // A note's pencil opens its text in the editor with the focus; its trash deletes it.
    function test_aNoteIsEditedInPlaceAndDeleted() {
        const hub = makeHub()
        const notes = Fixture.page.notes
        notes.startAdding()
        notes.draft = "Budget"
        notes.save()
        tryVerify(() => notes.notes.some(note => note.content === "Budget"), 20000)
        const id = notes.notes.find(note => note.content === "Budget").id
        const row = child(hub, "projectPage.note." + id)
        hoverClick(findChild(row, "projectPage.editNote"))
        const editor = child(hub, "projectPage.noteEditor")
        tryVerify(() => editor.activeFocus)
        compare(editor.text, "Budget")
        verify(isInside(editor, row), "the editor did not take the note's place in the list")
        verify(!findChild(hub, "projectPage.noteComposer").active)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        type("Budget v2")
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        tryVerify(() => notes.notes.some(note => note.id === id && note.content === "Budget v2"), 20000)

        hoverClick(findChild(child(hub, "projectPage.note." + id), "projectPage.deleteNote"))
        tryVerify(() => !notes.notes.some(note => note.id === id), 20000)
        tryVerify(() => Fixture.stored("projects", "project_notes").indexOf("Budget") < 0, 20000)
    }

    // A stored file address is plain text, not a link; removing the web link removes exactly it.
    function test_onlyOpenableAddressesAreLinksAndRemoveTakesTheOneClicked() {
        const hub = makeHub()
        const web = child(hub, "projectPage.link.link-0")
        const file = child(hub, "projectPage.link.link-1")
        verify(web.isOpenable)
        verify(!file.isOpenable, "a file: address is shown as plain text")
        hoverClick(findChild(web, "projectPage.removeLink.link-0"))
        tryVerify(() => {
            const stored = Fixture.stored("projects", "links")
            return stored.indexOf("example.com/brief") < 0 && stored.indexOf("file:///etc/hosts") >= 0
        }, 20000, "removing the web link did not leave the file link alone")
    }

    // The add button opens the composer with the focus in the address field; Escape closes it and
    // drops the drafts; Return adds the trimmed address with its title and closes it.
    function test_linkComposerAddsOnReturnAndClosesOnEscape() {
        const hub = makeHub()
        const composer = Fixture.page.linkComposer
        mouseClick(child(hub, "projectPage.addLink"))
        const url = child(hub, "projectPage.linkUrlField")
        tryVerify(() => url.activeFocus, 5000, "the address field did not take the focus")
        type("draft.example")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !composer.isAdding)
        compare(composer.urlDraft, "")

        mouseClick(child(hub, "projectPage.addLink"))
        mouseClick(child(hub, "projectPage.linkTitleField"))
        type("Plan")
        keyClick(Qt.Key_Return)
        verify(composer.isAdding, "Return in the title field does not submit")
        mouseClick(url)
        type(" example.org/plan ")
        keyClick(Qt.Key_Return)
        tryVerify(() => !composer.isAdding)
        tryVerify(() => {
            const stored = Fixture.stored("projects", "links")
            return stored.indexOf("https://example.org/plan") >= 0 && stored.indexOf("\"title\":\"Plan\"") >= 0
        }, 20000, "the link with its title did not reach the backend")
    }

    // Once the comments are known the add button opens the composer with the focus in it; a blank
    // draft cannot be posted and Escape closes it with nothing posted; Return alone writes a line
    // break and Ctrl+Return posts the trimmed comment and closes the composer.
    function test_aCommentPostsOnCtrlReturnAndEscapeCancels() {
        const hub = makeHub()
        const model = Fixture.page.model
        const composer = Fixture.page.commentComposer
        const before = model.commentCount
        mouseClick(child(hub, "projectPage.addComment"))
        const editor = child(hub, "projectPage.commentEditor")
        tryVerify(() => editor.activeFocus, 5000, "the composer did not take the focus")
        type("   ")
        verify(!findChild(hub, "projectPage.postComment").enabled, "a blank draft cannot be posted")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !composer.isAdding)
        compare(model.commentCount, before)

        mouseClick(child(hub, "projectPage.addComment"))
        tryVerify(() => editor.activeFocus)
        type(" Looks")
        keyClick(Qt.Key_Return)
        verify(composer.isAdding, "Return alone posts nothing")
        type("good ")
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        verify(!composer.isAdding, "posting closes the composer at once")
        tryVerify(() => model.commentCount === before + 1, 20000)
        tryVerify(() => Fixture.stored("comments", "content").indexOf("\"Looks\\ngood\"") >= 0, 20000,
                  "the trimmed comment with its line break did not reach the backend")
    }

    // The band's click folds the card and the page remembers it; the plus opens the composer,
    // Ctrl+Return adds a milestone and its circle completes it.
    function test_milestonesFoldAddAndComplete() {
        const hub = makeHub()
        const page = Fixture.page
        verify(page.milestonesExpanded)
        mouseClick(child(hub, "projectPage.milestonesBand"))
        tryVerify(() => !page.milestonesExpanded)
        verify(!findChild(hub, "projectPage.milestoneComposer").visible)
        mouseClick(child(hub, "projectPage.milestonesBand"))
        tryVerify(() => page.milestonesExpanded)

        mouseClick(child(hub, "projectPage.addMilestone"))
        const composer = child(hub, "projectPage.milestoneComposer")
        tryVerify(() => composer.activeFocus, 5000, "the plus button did not focus the composer")
        type("Launch")
        keyClick(Qt.Key_Return)
        verify(page.milestoneComposer.isAdding, "Return alone only breaks the line")
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        tryVerify(() => Fixture.stored("tracker_steps", "title").indexOf("Launch") >= 0, 20000)
        const list = child(hub, "projectPage.milestoneList")
        const launch = () => {
            for (let i = 0; i < list.count; ++i) {
                const item = list.itemAtIndex(i)
                if (item && item.title === "Launch")
                    return item
            }
            return null
        }
        tryVerify(() => launch() !== null, 20000)
        const toggle = child(launch(), "projectPage.toggleMilestone")
        mouseClick(toggle)
        tryVerify(() => Fixture.stored("tracker_steps", "is_completed").indexOf("true") >= 0, 20000)
    }

    // Only the row under the pointer offers its buttons, and they take no clicks while hidden;
    // moving straight from one row into the next hands them over.
    function test_rowButtonsShowOnlyUnderThePointer() {
        const hub = makeHub()
        const notes = Fixture.page.notes
        for (const text of ["First of two", "Second of two"]) {
            notes.startAdding()
            notes.draft = text
            notes.save()
            tryVerify(() => notes.notes.some(note => note.content === text), 20000)
        }
        const idOf = text => notes.notes.find(note => note.content === text).id
        const first = child(hub, "projectPage.note." + idOf("First of two"))
        const second = child(hub, "projectPage.note." + idOf("Second of two"))
        const firstTrash = findChild(first, "projectPage.deleteNote")
        const secondTrash = findChild(second, "projectPage.deleteNote")
        mouseMove(hub.Window.contentItem, 1, 1)
        tryVerify(() => firstTrash.opacity === 0 && secondTrash.opacity === 0)
        const clicks = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"clicked\" }", this)
        clicks.target = firstTrash
        mouseClick(firstTrash)
        compare(clicks.count, 0, "a hidden button took a click")

        mouseMove(first, first.width / 2, first.height / 2)
        tryVerify(() => firstTrash.enabled && firstTrash.opacity === 1)
        compare(secondTrash.opacity, 0)
        mouseMove(second, second.width / 2, second.height / 2)
        tryVerify(() => secondTrash.enabled && secondTrash.opacity === 1)
        tryVerify(() => firstTrash.opacity === 0)
    }

    // Tab reaches a row's hidden buttons: both show while one holds the focus, and hide again once
    // the focus moves on, with the pointer nowhere near.
    function test_tabReachesARowsButtons() {
        const hub = makeHub()
        const notes = Fixture.page.notes
        notes.startAdding()
        notes.draft = "Reached by Tab"
        notes.save()
        tryVerify(() => notes.notes.some(note => note.content === "Reached by Tab"), 20000)
        const row = child(hub, "projectPage.note." + notes.notes.find(note => note.content === "Reached by Tab").id)
        const pencil = findChild(row, "projectPage.editNote")
        const trash = findChild(row, "projectPage.deleteNote")
        mouseMove(hub.Window.contentItem, hub.Window.width - 1, hub.Window.height - 1)
        tryVerify(() => pencil.opacity === 0 && trash.opacity === 0)

        child(hub, "projectPage.addNote").forceActiveFocus(Qt.TabFocusReason)
        for (let i = 0; i < 100 && !pencil.activeFocus; ++i)
            keyClick(Qt.Key_Tab)
        verify(pencil.activeFocus, "Tab never reached the note's pencil")
        tryVerify(() => pencil.opacity === 1 && trash.opacity === 1)
        keyClick(Qt.Key_Tab)
        verify(trash.activeFocus)
        tryVerify(() => pencil.opacity === 1 && trash.opacity === 1)
        keyClick(Qt.Key_Tab)
        verify(!trash.activeFocus)
        tryVerify(() => pencil.opacity === 0 && trash.opacity === 0)
    }

    // "Rename" in a milestone's menu turns its title into a field with the focus: Escape leaves
    // the title alone, Return sends the text as typed.
    function test_aMilestoneIsRenamedInPlace() {
        const hub = makeHub()
        const page = Fixture.page
        if (!page.milestonesExpanded)
            page.toggleMilestones()
        page.milestoneComposer.startAdding()
        page.milestoneComposer.draft = "Soft launch"
        page.milestoneComposer.submit()
        const list = child(hub, "projectPage.milestoneList")
        let row = null
        tryVerify(() => {
            for (let i = 0; i < list.count; ++i) {
                const item = list.itemAtIndex(i)
                if (item && item.title === "Soft launch")
                    row = item
            }
            return row !== null
        }, 20000, "the milestone did not arrive")

        const openRename = () => {
            mouseClick(row, row.width / 2, row.height - 4, Qt.RightButton)
            const menu = child(hub, "projectPage.milestoneMenu")
            tryVerify(() => menu.opened)
            mouseClick(findChild(menu, "projectPage.milestoneMenu.rename"))
            const field = child(row, "projectPage.milestoneRename")
            tryVerify(() => field.activeFocus, 5000, "the rename field did not take the focus")
            compare(field.text, "Soft launch")
            return field
        }
        openRename()
        keyClick(Qt.Key_A, Qt.ControlModifier)
        type("Abandoned")
        keyClick(Qt.Key_Escape)
        tryVerify(() => page.milestoneComposer.renamingId === "")
        verify(child(row, "projectPage.milestoneTitle").visible)
        compare(row.title, "Soft launch")

        openRename()
        keyClick(Qt.Key_A, Qt.ControlModifier)
        type("Public launch")
        keyClick(Qt.Key_Return)
        tryVerify(() => page.milestoneComposer.renamingId === "")
        tryVerify(() => Fixture.stored("tracker_steps", "title").indexOf("Public launch") >= 0, 20000,
                  "the rename did not reach the backend")
        verify(Fixture.stored("tracker_steps", "title").indexOf("Abandoned") < 0, "Escape renamed the milestone")
    }

    // The milestone menu keeps 8 px inside the window: at the row's right edge it moves back in,
    // and with no room below the pointer it opens upwards from it.
    function test_theMilestoneMenuStaysInsideTheWindow() {
        const hub = makeHub()
        const page = Fixture.page
        if (!page.milestonesExpanded)
            page.toggleMilestones()
        page.milestoneComposer.startAdding()
        page.milestoneComposer.draft = "Corner case"
        page.milestoneComposer.submit()
        const list = child(hub, "projectPage.milestoneList")
        let row = null
        tryVerify(() => {
            for (let i = 0; i < list.count; ++i) {
                const item = list.itemAtIndex(i)
                if (item && item.title === "Corner case")
                    row = item
            }
            return row !== null
        }, 20000, "the milestone did not arrive")
        const window = hub.Window
        const frame = menu => {
            const topLeft = menu.background.mapToItem(null, 0, 0)
            return Qt.rect(topLeft.x, topLeft.y, menu.width, menu.height)
        }

        mouseClick(row, row.width - 2, row.height - 4, Qt.RightButton)
        const menu = child(hub, "projectPage.milestoneMenu")
        tryVerify(() => menu.opened)
        let shown = frame(menu)
        verify(shown.x + shown.width <= window.width - 8 + 0.5, "the menu reaches past the right margin")
        menu.close()
        tryVerify(() => !menu.opened)

        const pointer = Qt.point(window.width - 4, window.height - 40)
        menu.openAt(row, row.mapFromItem(null, pointer.x, pointer.y))
        tryVerify(() => menu.opened)
        shown = frame(menu)
        verify(shown.x + shown.width <= window.width - 8 + 0.5, "the menu reaches past the right margin")
        fuzzyCompare(shown.y + shown.height, pointer.y, 1, "the menu did not open upwards from the pointer")
        verify(shown.y >= 8)
        menu.close()
        tryVerify(() => !menu.opened)
    }
}
