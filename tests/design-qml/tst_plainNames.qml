import QtQuick
import QtQuick.Controls
import QtTest
import Zelvor
import DesignTest

// Names from other people (projects, people, files) reach tooltips and menu items. Each is named
// here with markup that would fetch an image from the loopback listener and set text in bold:
// hovered and with their menus open, the views draw the name literally and fetch nothing.
TestCase {
    id: testCase

    name: "PlainNames"
    width: 700
    height: 600
    visible: true
    when: windowShown

    readonly property string markup: '<img src="' + RequestRecorder.url + '/name.png"><b>Theo</b>'
    property int probes: 0

    function init() { failOnWarning(/.*/) }

    Component {
        id: probeImage
        Image {}
    }

    // A plain image fetches a probe address; once the listener has it, what the views asked for
    // before it has arrived too. Nothing but probes may have.
    function expectNothingFetched() {
        probes += 1
        const path = "/probe-" + probes
        createTemporaryObject(probeImage, testCase, { source: RequestRecorder.url + path })
        tryVerify(() => RequestRecorder.paths.indexOf(path) >= 0, 10000, "the probe did not arrive")
        compare(RequestRecorder.paths.filter((fetched) => !fetched.startsWith("/probe-")), [],
                "a name's markup fetched what it names")
    }

    // A text that draws `markup` literally: plain, and as wide as its characters rather than as
    // the one bold word the markup would make of it.
    function verifyLiteral(text, expected) {
        verify(text !== null, "no text drawn")
        compare(text.text, expected)
        compare(text.textFormat, Text.PlainText)
        literalWidth.font = text.font
        literalWidth.text = expected
        verify(text.implicitWidth > literalWidth.advanceWidth * 0.9, "the markup was interpreted")
    }

    TextMetrics { id: literalWidth }

    function tipOf(owner) {
        const tip = findChild(owner, "toolTip")
        tryVerify(() => tip !== null && tip.visible, 5000, "the tooltip did not show")
        return tip
    }

    Component {
        id: projectRow
        MacSidebarProjectRow {
            width: 260
            hoverEnabled: true
            title: testCase.markup
            help: testCase.markup
            tokenColor: "blue"
            badge: 2
            overdueCount: 1
            overdueHelp: "1 overdue task"
            accessibleValue: "1 overdue task, 2 open tasks"
        }
    }

    function test_aProjectRowsTooltipShowsTheNameLiterally() {
        const row = createTemporaryObject(projectRow, testCase)
        mouseMove(row, 60, row.height / 2)
        const tip = tipOf(row)
        verifyLiteral(tip.contentItem, markup)
        expectNothingFetched()
    }

    Component {
        id: removeButton
        MacRowIconButton {
            symbol: "xmark"
            help: "Remove " + testCase.markup
        }
    }

    function test_aFilesRemoveButtonShowsTheNameLiterally() {
        const button = createTemporaryObject(removeButton, testCase, { x: 100, y: 100 })
        mouseMove(button, button.width / 2, button.height / 2)
        const tip = tipOf(button)
        verifyLiteral(tip.contentItem, "Remove " + markup)
        expectNothingFetched()
    }

    Component {
        id: sidebarMenu
        MacSidebarContextMenu {}
    }

    function test_theSidebarsMenuShowsNamesLiterally() {
        const menu = createTemporaryObject(sidebarMenu, testCase)
        const button = (title, action) => ({ kind: "button", title: title, symbol: "pencil", destructive: false,
                                             action: action, argument: "" })
        menu.present([button(markup, 1), { kind: "submenu", title: markup, symbol: "arrow.right",
                                           children: [button(markup, 2)] }],
                     () => {}, testCase, Qt.point(10, 10))
        tryCompare(menu, "opened", true)
        verifyLiteral(findChild(menu.itemAt(0), "menuItemText"), markup)
        verifyLiteral(findChild(menu.itemAt(1), "menuItemText"), markup)
        const submenu = menu.menuAt(1)
        submenu.popup(300, 10)
        tryCompare(submenu, "opened", true)
        verifyLiteral(findChild(submenu.itemAt(0), "menuItemText"), markup)
        expectNothingFetched()
        submenu.close()
        menu.close()
    }

    MacTaskContextMenuModel { id: taskMenuModel }

    Component {
        id: taskMenu
        MacTaskContextMenu { model: taskMenuModel }
    }

    function submenuNamed(menu, name) {
        for (let i = 0; i < menu.count; ++i) {
            if (menu.menuAt(i) && menu.menuAt(i).objectName === name)
                return menu.menuAt(i)
        }
        return null
    }

    // A person and a project named with markup, in the Assign To and Move To Project submenus
    // that the menu makes when it is built and opened.
    function test_theTaskMenuShowsPeopleAndProjectsLiterally() {
        const project = (n, name) => ({ id: "00000000-0000-0000-0000-00000000090" + n, name: name,
                                        organization_name: "Harborview Studio",
                                        created_at: "2026-01-02T03:04:05.000000+00:00" })
        const task = { id: "00000000-0000-0000-0000-000000000001", title: "Task 1", assignee_ids: [],
                       project_id: "00000000-0000-0000-0000-000000000900",
                       created_at: "2026-01-02T03:04:05.000000+00:00" }
        taskMenuModel.showTasks([task], true, false,
                                { team: [{ id: "00000000-0000-0000-0000-000000000002", name: markup }], external: [] },
                                { organization: "Harborview Studio",
                                  projects: [project(0, "Website"), project(1, markup)] })
        const menu = createTemporaryObject(taskMenu, testCase)
        menu.popup(10, 10)
        tryCompare(menu, "opened", true)
        for (const name of ["taskMenu.assign", "taskMenu.move"]) {
            const submenu = submenuNamed(menu, name)
            verify(submenu !== null, name)
            submenu.popup(300, 10)
            tryCompare(submenu, "opened", true)
            let literal = null
            for (let i = 0; i < submenu.count; ++i) {
                const text = findChild(submenu.itemAt(i), "menuItemText")
                if (text && text.text === markup)
                    literal = text
            }
            verifyLiteral(literal, markup)
            submenu.close()
        }
        expectNothingFetched()
        menu.close()
    }
}
