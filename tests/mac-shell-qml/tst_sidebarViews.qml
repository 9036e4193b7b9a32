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

    function test_sectionLabelShowsCapitalsButKeepsTheText() {
        const title = createTemporaryObject(label, this)
        compare(title.text, "workspace")
        compare(title.font.capitalization, Font.AllUppercase)
    }
}
