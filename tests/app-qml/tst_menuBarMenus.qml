import QtQuick
import QtQuick.Controls
import QtTest
import Zelvor

TestCase {
    id: testCase

    name: "MenuBarMenus"
    width: 400
    height: 300
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }

    Component {
        id: barComponent

        MenuBar {
            property alias menu: menu
            property int firstRuns: 0
            property int lastRuns: 0

            MacMenu {
                id: menu

                title: "&Edit"

                Action {
                    text: "First"
                    shortcut: "Ctrl+J"
                    onTriggered: firstRuns += 1
                }
                MacMenuSeparator {}
                Action {
                    text: "Last"
                    shortcut: "Ctrl+K"
                    enabled: false
                    onTriggered: lastRuns += 1
                }
            }
        }
    }

    function openedBar() {
        const bar = createTemporaryObject(barComponent, testCase, { width: testCase.width })
        verify(bar)
        return bar
    }

    function test_shortcutsWorkBeforeTheMenuWasEverOpened() {
        const bar = openedBar()
        keyClick(Qt.Key_J, Qt.ControlModifier)
        keyClick(Qt.Key_K, Qt.ControlModifier)
        compare(bar.firstRuns, 1)
        compare(bar.lastRuns, 0, "a disabled action's shortcut stays off")
        verify(!bar.menu.filled)
        compare(bar.menu.count, 0, "no item is made before the menu opens")
    }

    function test_firstOpeningMakesTheItemsInOrder() {
        const bar = openedBar()
        bar.menu.open()
        tryVerify(() => bar.menu.opened)
        verify(bar.menu.filled)
        compare(bar.menu.count, 3)
        compare(bar.menu.itemAt(0).text, "First")
        compare(bar.menu.itemAt(0).shortcutText, "Ctrl+J")
        verify(bar.menu.itemAt(1) instanceof MenuSeparator)
        compare(bar.menu.itemAt(2).text, "Last")
        verify(!bar.menu.itemAt(2).enabled)
        // Laid out before it is drawn, the menu takes the height of the items it made.
        tryVerify(() => bar.menu.height > 2 * bar.menu.itemAt(0).height)
        bar.menu.close()
        tryVerify(() => !bar.menu.visible)

        // Opened again, it keeps the items it made; a shortcut still runs its action once.
        bar.menu.open()
        tryVerify(() => bar.menu.opened)
        compare(bar.menu.count, 3)
        bar.menu.close()
        tryVerify(() => !bar.menu.visible)
        keyClick(Qt.Key_J, Qt.ControlModifier)
        compare(bar.firstRuns, 1)
    }

    function test_anItemRunsItsAction() {
        const bar = openedBar()
        bar.menu.open()
        tryVerify(() => bar.menu.opened)
        const first = bar.menu.itemAt(0)
        tryVerify(() => first.height > 0 && bar.menu.height > first.height)
        mouseClick(first)
        compare(bar.firstRuns, 1)
        tryVerify(() => !bar.menu.visible)
    }
}
