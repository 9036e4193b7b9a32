import QtQuick
import QtTest
import Zelvor
import QuickAddSheetTest

// The suggestion list's chips flow like words within their section's block: on to the next line
// when the width runs out, and a project chip, which shows its whole name, narrowed to the line.
TestCase {
    name: "QuickAddSuggestionFlow"
    width: 520
    height: 400
    visible: true
    when: windowShown

    function init() {
        failOnWarning(/.*/)
        Fixture.openComposer()
    }

    Component {
        id: listComponent

        MacQuickAddSuggestionList {
            width: 520
            view: Fixture.view
        }
    }

    // The list after `text` was typed into the title with its caret at the end.
    function listFor(text) {
        const list = createTemporaryObject(listComponent, this)
        Fixture.view.editTitle(text, text.length)
        tryVerify(() => Fixture.view.isShowingSuggestions)
        return list
    }

    function test_chipsGoToTheNextLineWhenTheWidthRunsOut() {
        const list = listFor("Plan to")
        const block = findChild(list, "quickAddSuggestionBlock.Quick actions")
        verify(block)
        const today = findChild(block, "quickAddSuggestion.shortcut-today")
        const tomorrow = findChild(block, "quickAddSuggestion.shortcut-tomorrow")
        verify(today && tomorrow)
        tryVerify(() => today.width > 0 && tomorrow.x > today.x + today.width, 5000, "side by side while they fit")
        compare(tomorrow.y, today.y)
        const flow = findChild(block, "quickAddSuggestionFlow.Quick actions")
        const oneLine = flow.height

        list.width = today.width + tomorrow.width / 2
        tryVerify(() => tomorrow.y >= today.y + today.height, 5000, "tomorrow wraps")
        compare(tomorrow.x, 0)
        tryVerify(() => flow.height > oneLine, 5000, "the block grows with its second line")

        list.width = 520
        tryCompare(tomorrow, "y", today.y)
    }

    function test_aLongProjectNameWrapsInsideItsChip() {
        const list = listFor("Plan web")
        const chip = findChild(list, "quickAddSuggestion.project-20000000-0000-4000-8000-000000000001")
        verify(chip)
        verify(chip.showsFullLabel)
        const oneLine = chip.height
        verify(oneLine <= Theme.metrics.scaled(30) + 0.5, "one line keeps the chip's height")

        list.width = chip.width / 2
        tryCompare(chip, "width", list.width)
        tryVerify(() => chip.height > oneLine, 5000, "the label wraps and the chip grows")
        const label = findChild(chip, "actionChip.label")
        verify(label.lineCount > 1)
        verify(!label.truncated)
    }
}
