import QtQuick
import QtQuick.Controls
import QtTest
import Zelvor
import QuickAddSheetTest

// The title field's keys: the arrows move the suggestion highlight only while suggestions show,
// Return applies a showing suggestion or submits (one press, one action), Escape closes the
// suggestions before it cancels, and Tab leaves the field.
TestCase {
    name: "QuickAddTitleKeys"
    width: 520
    height: 400
    visible: true
    when: windowShown

    function init() {
        failOnWarning(/.*/)
        Fixture.openComposer()
    }

    Component {
        id: composerComponent

        Column {
            readonly property alias title: titleField
            readonly property alias next: nextControl

            width: 520

            MacQuickAddTitleField {
                id: titleField

                width: parent.width
                view: Fixture.view
            }
            Button {
                id: nextControl

                text: "Next"
                focusPolicy: Qt.StrongFocus
            }
            MacQuickAddSuggestionList {
                width: parent.width
                view: Fixture.view
            }
        }
    }

    function field(composer) {
        return findChild(composer, "quickAddTitle")
    }

    // A composer with `text` typed into its focused title.
    function typed(text) {
        const composer = createTemporaryObject(composerComponent, this)
        composer.title.focusTitle()
        tryVerify(() => field(composer).activeFocus)
        for (const c of text)
            keyClick(c)
        tryCompare(Fixture.view, "title", text)
        return composer
    }

    function test_arrowsMoveTheHighlightWhileSuggestionsShow_data() {
        // From the first of n suggestions; -1 stands for the last.
        return [
            {tag: "Down", key: Qt.Key_Down, index: 1},
            {tag: "Right", key: Qt.Key_Right, index: 1},
            {tag: "Up wraps to the last", key: Qt.Key_Up, index: -1},
            {tag: "Left wraps to the last", key: Qt.Key_Left, index: -1},
        ]
    }
    function test_arrowsMoveTheHighlightWhileSuggestionsShow(data) {
        const composer = typed("Plan to")
        tryVerify(() => Fixture.view.isShowingSuggestions)
        const count = Fixture.view.suggestionCount
        verify(count >= 2, "today and tomorrow at least")
        compare(Fixture.view.suggestionIndex, 0)
        keyClick(data.key)
        compare(Fixture.view.suggestionIndex, data.index < 0 ? count - 1 : data.index)
        compare(field(composer).cursorPosition, 7, "the caret stays where it was")
        keyClick(data.key === Qt.Key_Down || data.key === Qt.Key_Right ? Qt.Key_Up : Qt.Key_Down)
        compare(Fixture.view.suggestionIndex, 0, "and back")
    }

    function test_arrowsMoveTheCaretWithoutSuggestions() {
        const composer = typed("Plan a")
        verify(!Fixture.view.isShowingSuggestions, "a one-letter word offers nothing")
        keyClick(Qt.Key_Left)
        compare(field(composer).cursorPosition, 5)
        keyClick(Qt.Key_Right)
        compare(field(composer).cursorPosition, 6)
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Down)
        compare(Fixture.view.suggestionIndex, 0)
        verify(field(composer).activeFocus, "the field keeps the keys it does not use")
    }

    // Return applies the highlighted suggestion and submits nothing; with the list closed and no
    // project chosen the draft is not ready, so a second Return does nothing either.
    function test_returnAppliesAShowingSuggestionAndNeverSubmitsWithIt() {
        typed("Buy milk tom")
        tryVerify(() => Fixture.view.isShowingSuggestions)
        keyClick(Qt.Key_Return)
        verify(Fixture.view.dueSet, "tomorrow was applied")
        compare(Fixture.view.title, "Buy milk ")
        verify(!Fixture.view.isShowingSuggestions)
        verify(!Fixture.view.isBusy, "nothing was submitted")
        keyClick(Qt.Key_Return)
        verify(!Fixture.view.isBusy)
        verify(!Fixture.dismissed())
        compare(Fixture.view.title, "Buy milk ")
    }

    function test_escapeClosesTheSuggestionsBeforeItCancels() {
        typed("Plan to")
        tryVerify(() => Fixture.view.isShowingSuggestions)
        keyClick(Qt.Key_Escape)
        verify(!Fixture.view.isShowingSuggestions)
        verify(!Fixture.view.isDiscardConfirmPresented)
        compare(Fixture.view.title, "Plan to")
        keyClick(Qt.Key_Escape)
        verify(Fixture.view.isDiscardConfirmPresented, "a typed title is not dropped unasked")
        verify(!Fixture.dismissed())
    }

    function test_escapeOnAnEmptyDraftCloses() {
        typed("")
        keyClick(Qt.Key_Escape)
        verify(Fixture.dismissed())
    }

    function test_tabLeavesTheTitleEvenWithSuggestions() {
        const composer = typed("Plan to")
        tryVerify(() => Fixture.view.isShowingSuggestions)
        keyClick(Qt.Key_Tab)
        verify(composer.next.activeFocus)
        compare(Fixture.view.suggestionIndex, 0)
    }
}
