import QtQuick
import QtTest
import Zelvor

TestCase {
    name: "SidebarViews"
    width: 400
    height: 300
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }
    function part(item, name) { return findChild(item, name) }

    Component {
        id: section
        MacSidebarProjectSection {
            width: 260
            label: "design"
            openCount: 12345
            overdueCount: 0
            help: "0 overdue tasks, 12345 open tasks. Collapse design."
            accessibleLabel: "design"
            accessibleValue: "Expanded, 0 overdue tasks, 12345 open tasks"
            accessibleHint: "Collapse section"
            property int toggles: 0
            onToggleRequested: toggles += 1
        }
    }
    Component {
        id: projectRow
        MacSidebarProjectRow {
            width: 260
            title: "Road Map"
            projectIcon: ""
            tokenColor: "not-a-colour"
            badge: 0
            overdueCount: 2
            overdueHelp: "2 overdue tasks"
            accessibleValue: "2 overdue tasks, 0 open tasks"
            property int clicks: 0
            property int menus: 0
            onClicked: clicks += 1
            onContextMenuRequested: menus += 1
        }
    }

    function test_headerTogglesAnywhereAndKeepsItsBadgesWhole() {
        const header = createTemporaryObject(section, this)
        mouseClick(header, header.width - 4, header.height / 2)
        compare(header.toggles, 1)
        compare(header.Accessible.name, "design")
        // Only the open badge shows; the long count is drawn in full.
        const badges = []
        for (let i = 0; i < header.contentItem.children.length; ++i) {
            const child = header.contentItem.children[i]
            if (child.count !== undefined)
                badges.push(child)
        }
        compare(badges.length, 2)
        verify(!badges[0].visible)
        verify(badges[1].visible)
        verify(badges[1].width > Theme.metrics.scaled(18))
    }

    function test_projectRowFallsBackToTheAccentAndAsksForItsMenu() {
        const row = createTemporaryObject(projectRow, this)
        compare(row.tint, Theme.color.accent)
        compare(row.Accessible.description, "2 overdue tasks, 0 open tasks")
        mouseClick(row, 40, row.height / 2)
        compare(row.clicks, 1)
        mouseClick(row, 40, row.height / 2, Qt.RightButton)
        compare(row.menus, 1)
    }

    Component {
        id: label
        MacSidebarSectionLabel { text: "workspace" }
    }

    Component {
        id: contextMenu
        MacSidebarContextMenu {}
    }

    // The sidebar's menu takes what it made with it: its items, dividers and submenus with their
    // own items, which would otherwise live until the application quits. Properties of object
    // type turn null when their object is destroyed.
    property QtObject madeItem: null
    property QtObject madeDivider: null
    property QtObject madeSubmenu: null
    property QtObject madeSubmenuItem: null

    function test_aDestroyedContextMenuTakesWhatItMade() {
        const menu = contextMenu.createObject(this)
        const button = (title, action) => ({ kind: "button", title: title, symbol: "", destructive: false,
                                             action: action, argument: "" })
        menu.present([button("Add Task", 1), { kind: "divider" },
                      { kind: "submenu", title: "Move to", children: [button("Design", 2)] }],
                     () => {}, this, Qt.point(10, 10))
        madeItem = menu.itemAt(0)
        madeDivider = menu.itemAt(1)
        madeSubmenu = menu.menuAt(2)
        verify(madeItem !== null && madeDivider !== null && madeSubmenu !== null)
        madeSubmenuItem = madeSubmenu.itemAt(0)
        verify(madeSubmenuItem !== null)
        menu.close()
        menu.destroy()
        tryVerify(() => madeItem === null, 2000, "an item outlived its menu")
        tryVerify(() => madeDivider === null, 2000, "a divider outlived its menu")
        tryVerify(() => madeSubmenu === null, 2000, "the submenu outlived its menu")
        tryVerify(() => madeSubmenuItem === null, 2000, "an item of the submenu outlived its menu")
    }

    function test_sectionLabelShowsCapitalsButKeepsTheText() {
        const title = createTemporaryObject(label, this)
        compare(title.text, "workspace")
        compare(title.font.capitalization, Font.AllUppercase)
    }

    function shownTipOf(item) {
        let tip = null
        tryVerify(() => (tip = findChild(item, "toolTip")) !== null && tip.visible, 5000, "no tooltip showed")
        return tip
    }

    function test_theOverdueNumberAndTheExternalTagExplainThemselves() {
        const row = createTemporaryObject(projectRow, this)
        const number = findChild(row, "sidebarRow.overdue")
        verify(number.visible)
        mouseMove(number, number.width / 2, number.height / 2)
        compare(shownTipOf(number).text, "2 overdue tasks")

        const header = createTemporaryObject(section, this, { isExternal: true, y: 60 })
        const tag = findChild(header, "sidebarSection.externalTag")
        verify(tag.visible)
        mouseMove(tag, tag.width / 2, tag.height / 2)
        compare(shownTipOf(tag).text, "External organization")
    }

    Component {
        id: surfaceRow
        MacSidebarSurfaceRow {
            width: 260
            title: "Team Pipeline"
            symbol: "list.number"
        }
    }

    function test_theTeamPipelineRowDrawsTheRouteGlyph() {
        const plain = createTemporaryObject(surfaceRow, this)
        verify(findChild(plain, "sidebarRow.symbol").visible)
        verify(!findChild(plain, "sidebarRow.routeIcon").visible)
        const pipeline = createTemporaryObject(surfaceRow, this, { hasRouteIcon: true, y: 40 })
        verify(!findChild(pipeline, "sidebarRow.symbol").visible)
        const route = findChild(pipeline, "sidebarRow.routeIcon")
        verify(route.visible)
        compare(route.size, Theme.metrics.scaled(14))
        compare(route.lineWidth, Theme.metrics.scaled(1.5))
    }

    // What the sidebar needs of the shell before it has rows, and the regroup signal.
    QtObject {
        id: stubShell
        property ListModel sidebar: ListModel {}
        signal sidebarRegroupAnimated(int durationMs, var bezierCurve)
    }
    Component {
        id: sidebarView
        MacSidebar { width: 260; height: 300 }
    }

    function test_aRegroupMovesTheRowsWithTheMotionItWasHanded() {
        const view = createTemporaryObject(sidebarView, this, { shell: stubShell })
        const list = findChild(view, "sidebarList")
        compare(list.motionDuration, MacMotion.standard.duration)
        stubShell.sidebarRegroupAnimated(80, [])
        compare(list.motionDuration, 80)
        compare(list.motionEasing, Easing.Linear)
        stubShell.sidebarRegroupAnimated(190, [0.4, 0, 0.2, 1, 1, 1])
        compare(list.motionDuration, 190)
        compare(list.motionEasing, Easing.BezierSpline)
        compare(list.motionCurve.length, 6)
    }
}
