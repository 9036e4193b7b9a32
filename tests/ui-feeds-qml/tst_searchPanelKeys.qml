import QtQuick
import QtQuick.Controls
import QtTest
import Zelvor
import FeedsTest

TestCase {
    name: "SearchPanelKeys"
    width: 800
    height: 700
    visible: true
    when: windowShown

    function init() {
        failOnWarning(/.*/)
        Fixture.reset()
        Fixture.presentSearch()
    }
    function part(item, name) { return findChild(item, name) }

    Component {
        id: panelView
        MacSearchPanelView {}
    }

    function openPanel() {
        const view = createTemporaryObject(panelView, this, { shell: Fixture.shell, session: Fixture.session })
        tryVerify(() => view.panel !== null)
        const field = part(view, "searchPanel.field")
        tryVerify(() => field.activeFocus)
        return view
    }
    function type(text) {
        for (const character of text)
            keyClick(character)
    }
    function selectedTitle(view) {
        const list = part(view, "searchPanel.list")
        const children = list.contentItem.children
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (child.isSelected === true && !child.isLabel)
                return child.title
        }
        return ""
    }

    function test_upAndDownMoveTheHighlightAndReturnOpensIt() {
        const view = openPanel()
        type("c")
        tryCompare(view.panel, "query", "c")
        // Open hits, newest first; the first is highlighted.
        tryCompare(part(view, "searchPanel.list"), "visible", true)
        tryVerify(() => selectedTitle(view) === "Café menu")
        keyClick(Qt.Key_Down)
        tryVerify(() => selectedTitle(view) === "Cafe signage")
        keyClick(Qt.Key_Down)
        tryVerify(() => selectedTitle(view) === "Launch plan")
        keyClick(Qt.Key_Up)
        tryVerify(() => selectedTitle(view) === "Cafe signage")
        // The field keeps its text and the keyboard while the highlight moves.
        compare(part(view, "searchPanel.field").text, "c")
        verify(part(view, "searchPanel.field").activeFocus)

        keyClick(Qt.Key_Return)
        tryCompare(Fixture, "revealedTaskTitle", "Cafe signage")
        verify(!Fixture.session.isSearchPresented)
    }

    function test_escapeDismissesWithoutOpening() {
        const view = openPanel()
        type("budget")
        tryVerify(() => selectedTitle(view) === "Budget review")
        keyClick(Qt.Key_Escape)
        verify(!Fixture.session.isSearchPresented)
        compare(Fixture.revealedTaskTitle, "")
    }

    function test_returnWithoutAHitOpensNothing() {
        const view = openPanel()
        type("zzz")
        tryCompare(part(view, "searchPanel.empty"), "visible", true)
        keyClick(Qt.Key_Return)
        verify(Fixture.session.isSearchPresented)
        compare(Fixture.revealedTaskTitle, "")
    }
}
