import QtQuick
import QtQuick.Controls
import QtTest
import Zelvor

TestCase {
    name: "TaskMenus"
    width: 700
    height: 600
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }

    function taskRow(n, fields) {
        const base = { id: "00000000-0000-0000-0000-00000000000" + n, title: "Task " + n,
                       project_id: "00000000-0000-0000-0000-000000000900",
                       created_at: "2026-01-02T03:04:05.000000+00:00" }
        return Object.assign(base, fields || {})
    }

    MacTaskContextMenuModel { id: menuModel }

    Component {
        id: menuComponent
        MacTaskContextMenu { model: menuModel }
    }

    function titles(entries) { return entries.map((entry) => entry.title) }

    function test_menuDrawsTheModelsEntriesAndReportsChoices() {
        menuModel.showTasks([taskRow(1), taskRow(2)], true, false)
        compare(titles(menuModel.entries), ["Expand First of 2", "", "Complete 2 Tasks", "Mark 2 Tasks as Priority", "",
                                           "Delete 2 Tasks"])
        const menu = createTemporaryObject(menuComponent, this)
        compare(menu.count, 6)
        let chosen = []
        menuModel.chosen.connect((id) => chosen.push(id))
        menu.popup(10, 10)
        tryCompare(menu, "opened", true)
        const remove = findChild(menu.contentItem, "taskMenu.delete")
        verify(remove !== null)
        mouseClick(remove)
        compare(chosen, ["delete"])

        menuModel.showTasks([taskRow(1, { assignee_ids: [] })], true, false,
                            { team: [{ id: "00000000-0000-0000-0000-000000000001", name: "Ada" }], external: [] })
        verify(titles(menuModel.entries).indexOf("Assign To") >= 0)
        verify(titles(menuModel.entries).indexOf("Ping Assignees") < 0)
        compare(menu.count, menuModel.entries.length)
    }

    // Separators take the design system's separator colour of the appearance shown.
    function test_separatorsFollowTheAppearance() {
        const kept = Theme.appearancePreference
        menuModel.showTasks([taskRow(1), taskRow(2)], true, false)
        const menu = createTemporaryObject(menuComponent, this)
        for (const appearance of ["light", "dark"]) {
            Theme.appearancePreference = appearance
            menu.popup(10, 10)
            tryCompare(menu, "opened", true)
            const separators = []
            for (let i = 0; i < menu.count; ++i) {
                if (menu.itemAt(i).objectName === "taskMenu.separator")
                    separators.push(menu.itemAt(i))
            }
            compare(separators.length, 2, appearance)
            for (const separator of separators)
                compare(separator.contentItem.color, Theme.color.divider, appearance)
            menu.close()
            tryCompare(menu, "visible", false)
        }
        Theme.appearancePreference = kept
    }

    function test_externalProjectGroupsCarryATintedTag() {
        const project = (n, name, organization) => ({ id: "00000000-0000-0000-0000-00000000090" + n, name: name,
                                                      organization_name: organization,
                                                      created_at: "2026-01-02T03:04:05.000000+00:00" })
        menuModel.showTasks([taskRow(1)], false, false, {},
                            { organization: "Harborview Studio",
                              projects: [project(0, "Website", "Harborview Studio"),
                                         project(1, "Field guide", "Northwind Press")] })
        const menu = createTemporaryObject(menuComponent, this)
        let submenu = null
        for (let i = 0; i < menu.count; ++i) {
            if (menu.menuAt(i) && menu.menuAt(i).objectName === "taskMenu.move")
                submenu = menu.menuAt(i)
        }
        verify(submenu !== null, "a single task offers its move destinations")
        menu.popup(10, 10)
        tryCompare(menu, "opened", true)
        submenu.popup(300, 10)
        tryCompare(submenu, "opened", true)
        const badge = findChild(submenu.contentItem, "taskMenuBadge.Northwind Press")
        verify(badge !== null && badge.visible, "the external group's heading shows its tag")
        compare(badge.text, "EXT")
        compare(badge.color, Theme.color.withOpacity(Theme.color.warning, 0.12))
        verify(badge.width > badge.height, "a pill wider than tall")
        const own = findChild(submenu.contentItem, "taskMenuBadge.Harborview Studio")
        verify(own === null || !own.visible, "the viewer's own organisation carries no tag")
        submenu.close()
        menu.close()
    }

    Component {
        id: fittedMenuComponent
        MacFittedMenu {
            property alias longItem: longItem
            MacPlainMenuItem { text: "Complete"; symbol: "checkmark.circle" }
            MacPlainMenuItem { id: longItem; symbol: "person.line.dotted.person.fill" }
        }
    }

    function test_aMenuIsAsWideAsItsWidestTitleUpToItsMaximum() {
        const menu = createTemporaryObject(fittedMenuComponent, this)
        const cases = [
            { title: "Remove From Theo Brandt's pipeline", elided: false },
            { title: "Remove From " + "Bartholomew-Alexandrina ".repeat(6) + "pipeline", elided: true },
        ]
        for (const c of cases) {
            menu.longItem.text = c.title
            menu.popup(10, 10)
            tryCompare(menu, "opened", true)
            const text = findChild(menu.longItem, "menuItemText")
            compare(text.truncated, c.elided, c.title)
            verify(menu.width <= menu.widestAllowed, c.title)
            if (c.elided)
                compare(menu.width, menu.widestAllowed)
            const right = text.mapToItem(menu.contentItem, text.width, 0).x
            verify(right <= menu.longItem.width - menu.longItem.rightPadding + 0.5,
                   "the title ends inside its item: " + right)
            menu.close()
            tryCompare(menu, "visible", false)
        }
    }

    function test_everyTitleOfATaskMenuStartsInOneColumn() {
        menuModel.showTasks([taskRow(1, { assignee_ids: [] })], true, false,
                            { team: [{ id: "00000000-0000-0000-0000-000000000001", name: "Ada" }], external: [] },
                            { organization: "Harborview Studio",
                              projects: [{ id: "00000000-0000-0000-0000-000000000901", name: "Website",
                                           organization_name: "Harborview Studio",
                                           created_at: "2026-01-02T03:04:05.000000+00:00" }] })
        const menu = createTemporaryObject(menuComponent, this)
        menu.popup(10, 10)
        tryCompare(menu, "opened", true)
        let column = -1
        let titled = []
        for (let i = 0; i < menu.count; ++i) {
            const text = findChild(menu.itemAt(i), "menuItemText")
            if (!text || text.text.length === 0)
                continue
            titled.push(text.text)
            const x = text.mapToItem(menu.contentItem, 0, 0).x
            if (column < 0)
                column = x
            compare(x, column, text.text + " starts in the titles' column")
        }
        for (const submenuTitle of ["Due Date", "Assign To", "Move To Project"])
            verify(titled.indexOf(submenuTitle) >= 0, submenuTitle)
        menu.close()
    }

    Item {
        id: lowStrip
        y: 570
        width: 700
        height: 30
    }

    function test_aMenuOpenedLowOpensUpwardsInsideTheWindow() {
        menuModel.showTasks([taskRow(1), taskRow(2)], true, false)
        const menu = createTemporaryObject(menuComponent, this)
        const cases = [
            { name: "low", at: Qt.point(100, 10), left: () => 100 },
            { name: "low in the right corner", at: Qt.point(695, 10), left: () => 700 - 8 - menu.width },
        ]
        for (const c of cases) {
            menu.openAt(lowStrip, c.at)
            tryCompare(menu, "opened", true)
            const corner = menu.background.mapToItem(null, 0, 0)
            fuzzyCompare(corner.x, c.left(), 0.5, c.name)
            fuzzyCompare(corner.y + menu.height, 570 + c.at.y, 0.5, c.name + ": its bottom at the pointer")
            verify(corner.y >= 8, c.name)
            menu.close()
            tryCompare(menu, "visible", false)
        }
        menu.openAt(lowStrip, Qt.point(100, -480))
        tryCompare(menu, "opened", true)
        const corner = menu.background.mapToItem(null, 0, 0)
        compare(Qt.point(corner.x, corner.y), Qt.point(100, 90), "with room below it opens at the pointer")
        menu.close()
    }

    // A page's menu takes everything it made with it: its submenus and their items, which would
    // otherwise live (with their indicator textures) until the application quits. Properties of
    // object type turn null when their object is destroyed.
    property QtObject madeSubmenu: null
    property QtObject madeSubmenuItem: null
    property QtObject madeItem: null

    function test_aDestroyedMenuTakesItsSubmenusAndItems() {
        menuModel.showTasks([taskRow(1)], false, false, {},
                            { organization: "Harborview Studio",
                              projects: [{ id: "00000000-0000-0000-0000-000000000900", name: "Website",
                                           organization_name: "Harborview Studio",
                                           created_at: "2026-01-02T03:04:05.000000+00:00" }] })
        const menu = menuComponent.createObject(this)
        for (let i = 0; i < menu.count; ++i) {
            if (menu.menuAt(i) && menu.menuAt(i).objectName === "taskMenu.move")
                madeSubmenu = menu.menuAt(i)
        }
        verify(madeSubmenu !== null, "a single task offers its move destinations")
        madeSubmenuItem = madeSubmenu.itemAt(0)
        madeItem = menu.itemAt(0)
        verify(madeSubmenuItem !== null && madeItem !== null)
        menu.destroy()
        tryVerify(() => madeSubmenu === null, 2000, "the submenu outlived its menu")
        tryVerify(() => madeSubmenuItem === null, 2000, "an item of the submenu outlived its menu")
        tryVerify(() => madeItem === null, 2000, "an item outlived its menu")
    }

    MacTaskDuplicationCoordinator { id: duplication }

    Component {
        id: sheetComponent
        MacTaskDuplicateSheet { coordinator: duplication }
    }

    function test_duplicateSheetOpensWithTheTitleAndClosesOnCancel() {
        const sheet = createTemporaryObject(sheetComponent, this)
        duplication.present(taskRow(1, { title: "Write brief" }))
        tryCompare(sheet, "opened", true)
        const field = findChild(sheet.contentItem, "duplicateSheet.title")
        compare(field.text, "Write brief")
        tryCompare(field, "activeFocus", true)
        const duplicate = findChild(sheet.contentItem, "duplicateSheet.duplicate")
        verify(duplicate.enabled)
        field.selectAll()
        keyClick(Qt.Key_Space)
        verify(!duplicate.enabled, "a blank title cannot be submitted")
        mouseClick(findChild(sheet.contentItem, "duplicateSheet.cancel"))
        verify(!duplication.isPresented)
        tryCompare(sheet, "opened", false)
    }
}
