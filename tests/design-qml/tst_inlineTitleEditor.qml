import QtQuick
import QtQuick.Controls
import QtTest
import Zelvor

TestCase {
    id: testCase
    name: "MacInlineTitleEditor"
    width: 500
    height: 300
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }

    Component {
        id: editorComponent
        MacInlineTitleEditor {
            width: 400
            title: "Ship the launch"
            property var commits: []
            property int cancels: 0
            onCommitted: (text) => commits.push(text)
            onCancelled: cancels += 1
        }
    }
    Component {
        id: otherField
        TextField { y: 200; width: 100 }
    }

    function field(editor) { return findChild(editor, "inlineTitleEditor.field") }

    function shownEditor() {
        const editor = createTemporaryObject(editorComponent, testCase)
        tryVerify(() => field(editor).activeFocus, 1000, "the editor takes focus once shown")
        return editor
    }

    function test_returnSavesOnceAndTheFollowingBlurReportsNothing() {
        const editor = shownEditor()
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_Exclam)
        keyClick(Qt.Key_Return)
        compare(editor.commits, ["Ship the launch!"])
        verify(editor.finished)
        verify(!field(editor).activeFocus)
        const other = createTemporaryObject(otherField, testCase)
        other.forceActiveFocus()
        compare(editor.commits.length, 1)
        compare(editor.cancels, 0)
    }

    function test_escapeCancelsOnce() {
        const editor = shownEditor()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Escape)
        compare(editor.cancels, 1)
        compare(editor.commits.length, 0)
        const other = createTemporaryObject(otherField, testCase)
        other.forceActiveFocus()
        compare(editor.cancels, 1)
        compare(editor.commits.length, 0)
    }

    function test_anEmptiedTitleCancels() {
        const editor = shownEditor()
        field(editor).text = "  \n "
        keyClick(Qt.Key_Return)
        compare(editor.cancels, 1)
        compare(editor.commits.length, 0)
    }

    function test_clickingElsewhereSavesTheDraftOnOneLine() {
        const editor = shownEditor()
        field(editor).text = " Ship\nthe\n\nlaunch "
        const other = createTemporaryObject(otherField, testCase)
        other.forceActiveFocus()
        compare(editor.commits, ["Ship the  launch"])
    }

    function test_aPopupTakingFocusIsNotABlurThatSaves() {
        const editor = shownEditor()
        const popup = createTemporaryObject(popupComponent, testCase)
        popup.open()
        tryVerify(() => !field(editor).activeFocus)
        compare(editor.commits.length, 0)
        compare(editor.cancels, 0)
        verify(!editor.finished)
        popup.close()
    }

    Component {
        id: popupComponent
        Popup { focus: true; width: 50; height: 50; TextField { focus: true } }
    }

    function test_longTitlesGrowTheFieldUpToTheLineCeiling() {
        const editor = shownEditor()
        const oneLine = editor.height
        const flickable = findChild(editor, "inlineTitleEditor.flickable")
        field(editor).text = "word ".repeat(200)
        // Layouts settle when the scene is next polished.
        tryVerify(() => editor.height > oneLine)
        tryVerify(() => Math.abs(flickable.height - field(editor).lineHeight * 5) < 0.5)
        const five = editor.height
        field(editor).text = "word ".repeat(400)
        wait(50)
        compare(editor.height, five)
        verify(flickable.contentHeight > flickable.height, "past five lines the field scrolls")
    }

    function test_accessibilityAndPlaceholder() {
        const editor = createTemporaryObject(editorComponent, testCase)
        compare(editor.Accessible.name, "Rename task")
        compare(editor.Accessible.description, "Press Return to save or Escape to cancel")
        compare(field(editor).placeholderText, "Task title")
        compare(field(editor).textFormat, TextEdit.PlainText)
    }
}
