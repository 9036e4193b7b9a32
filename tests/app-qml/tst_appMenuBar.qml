import QtQuick
import QtQuick.Controls
import QtTest
import Zelvor
import MenuBarTest

// The application's own menu bar over the real commands and Task menu: its menus and items in
// order with their shortcuts, the shortcuts' effect, and the guard that leaves keys such as
// Ctrl+Return to a text field that has the keyboard.
TestCase {
    id: testCase

    name: "AppMenuBar"
    width: 600
    height: 400
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }

    Component {
        id: barComponent

        MacAppMenuBar {}
    }

    Component {
        id: fieldComponent

        TextField {}
    }

    function makeBar(signedIn) {
        Fixture.reset(signedIn)
        const bar = createTemporaryObject(barComponent, testCase, {
            width: testCase.width,
            commands: Fixture.commands,
            taskItems: Fixture.taskItems,
            mainWindow: Fixture.mainWindowFor(testCase.Window.window)
        })
        verify(bar)
        return bar
    }

    // Each item of the menu as "title|shortcut", a separator as "-".
    function itemsOf(menu) {
        menu.open()
        tryVerify(() => menu.opened)
        const items = []
        for (let index = 0; index < menu.count; ++index) {
            const item = menu.itemAt(index)
            items.push(item instanceof MenuSeparator ? "-" : item.text + "|" + item.shortcutText)
        }
        menu.close()
        tryVerify(() => !menu.visible)
        return items
    }

    function test_menusAndItemsInOrder() {
        const bar = makeBar(true)
        const titles = []
        for (let index = 0; index < bar.count; ++index)
            titles.push(bar.menuAt(index).title)
        compare(titles, ["&File", "&View", "&Task", "&Account", "&Help"])

        compare(itemsOf(bar.menuAt(0)), ["New Task|Ctrl+N", "New Project|Ctrl+Shift+N", "-", "Settings…|Ctrl+,", "-",
                                         "Quit|Ctrl+Q"])
        const view = itemsOf(bar.menuAt(1))
        compare(view.slice(0, 5), ["Search Tasks…|Ctrl+K", "-", "Personal Tasks|Ctrl+1", "Check-ins|Ctrl+2",
                                   "All Tasks|Ctrl+3"])
        compare(view[10], "Overdue|Ctrl+9")
        compare(view[11], "Team Calendar|", "no shortcut after the ninth surface")
        compare(view.slice(-2), ["-", "Refresh|Ctrl+R"])
        compare(itemsOf(bar.menuAt(2)), ["Expand Task|Ctrl+Down", "Rename Task…|", "Duplicate Task…|", "-",
                                         "Select Tasks|Ctrl+Shift+S", "Select All 3 Tasks|Ctrl+A", "-",
                                         "Mark as Complete|Ctrl+Return", "Mark as Priority|Ctrl+Shift+P", "-",
                                         "Delete Task|Ctrl+Delete"])
        compare(itemsOf(bar.menuAt(3)), ["Sign Out|"])
        compare(itemsOf(bar.menuAt(4)), ["Zelvor on the Web|", "Check for Updates…|"])
    }

    function test_shortcutsRunTheirCommandsOnlyWhileSignedIn() {
        const bar = makeBar(false)
        const before = Fixture.session.quickAddToken
        keyClick(Qt.Key_N, Qt.ControlModifier)
        compare(Fixture.session.quickAddToken, before, "nobody is signed in")

        Fixture.reset(true)
        keyClick(Qt.Key_N, Qt.ControlModifier)
        compare(Fixture.session.quickAddToken, before + 1)
        const projects = Fixture.session.newProjectToken
        keyClick(Qt.Key_N, Qt.ControlModifier | Qt.ShiftModifier)
        compare(Fixture.session.newProjectToken, projects + 1)
        let settings = 0
        bar.settingsRequested.connect(() => settings += 1)
        keyClick(Qt.Key_Comma, Qt.ControlModifier)
        compare(settings, 1)
    }

    function test_textFieldsKeepTheTaskKeys() {
        const bar = makeBar(true)
        const field = createTemporaryObject(fieldComponent, testCase, { y: 100, width: 200 })
        field.forceActiveFocus()
        verify(field.activeFocus)
        verify(!bar.taskKeysActive)
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        keyClick(Qt.Key_Delete, Qt.ControlModifier)
        compare(Fixture.pendingCommand(), "", "the field had the keyboard")

        field.focus = false
        testCase.forceActiveFocus()
        verify(bar.taskKeysActive)
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        compare(Fixture.pendingCommand(), "toggleComplete")
    }
}
