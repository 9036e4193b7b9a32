import QtQuick
import QtTest
import Zelvor
import TaskPagesTest

TestCase {
    name: "TasksView"
    width: 900
    height: 700
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }

    Component {
        id: viewComponent
        MacTasksView {
            width: 900
            height: 700
            userId: TasksFixture.userId
        }
    }

    // A view over `taskCount` open tasks in three projects.
    function openView(taskCount) {
        TasksFixture.fill(taskCount, 3)
        return createTemporaryObject(viewComponent, this)
    }

    function liveTaskRows(list) {
        let live = 0
        const children = list.contentItem.children
        for (let i = 0; i < children.length; ++i) {
            if (children[i].visible && children[i].objectName.indexOf("tasksPage.item.") === 0)
                live += 1
        }
        return live
    }

    function taskItem(view, n) {
        const list = findChild(view, "tasksPage.list")
        const children = list.contentItem.children
        let seen = 0
        for (let i = 0; i < children.length; ++i) {
            if (children[i].kind === "task" && children[i].visible) {
                if (seen === n)
                    return children[i]
                seen += 1
            }
        }
        return null
    }

    function test_listsTasksUnderProjectsWithTheirCounts() {
        const view = openView(7)
        compare(findChild(view, "pageTitle").text, "All Tasks")
        compare(findChild(view, "tasksPage.counts").text, "7 tasks across 3 projects")
        const list = findChild(view, "tasksPage.list")
        verify(list.visible)
        compare(list.count, 1 + 3 + 7)
        verify(!findChild(view, "tasksPage.spinner").visible)
    }

    function test_aTapExpandsTheRowIntoItsSlot() {
        const view = openView(6)
        const row = taskItem(view, 0)
        verify(row !== null, "a task row")
        verify(!row.isExpanded)
        view.page.tapRow(row.taskId)
        tryCompare(row, "isExpanded", true)
        const slot = findChild(row, "expandedTaskSlot")
        verify(slot !== null, "the slot")
        compare(slot.taskId, row.taskId)
        verify(slot.tasksModel === view.page.tasksModel)
        slot.errorReported("Could not save")
        compare(view.page.status, "Could not save")
        verify(view.page.statusIsError)
    }

    function test_selectionModeShowsTheBarAndPicksOnTap() {
        const view = openView(6)
        const select = findChild(view, "tasksPage.select")
        compare(select.help, "Select tasks (Ctrl+Shift+S)")
        mouseClick(select)
        verify(view.page.isSelectMode)
        compare(select.help, "Stop selecting (Ctrl+Shift+S)")
        verify(findChild(view, "tasksPage.bulkBar").visible)
        const row = taskItem(view, 1)
        view.page.tapRow(row.taskId)
        tryCompare(row, "isPicked", true)
        compare(view.page.pickedCount, 1)
        verify(!row.isExpanded)
        mouseClick(findChild(findChild(view, "tasksPage.bulkBar"), "bulkBar.done"))
        verify(!view.page.isSelectMode)
    }

    function test_liveDelegatesAreBoundedByTheWindow_data() {
        return [{ tag: "500", count: 500 }, { tag: "10000", count: 10000 }]
    }

    function test_liveDelegatesAreBoundedByTheWindow(data) {
        const view = openView(data.count)
        const list = findChild(view, "tasksPage.list")
        compare(list.count, 1 + 3 + data.count)
        waitForRendering(view)
        const atTop = liveTaskRows(list)
        verify(atTop > 5 && atTop < 60, "live delegates at the top: " + atTop)
        list.positionViewAtIndex(Math.floor(list.count / 2), ListView.Center)
        waitForRendering(view)
        verify(liveTaskRows(list) < 60, "live delegates mid-list: " + liveTaskRows(list))
        list.positionViewAtEnd()
        waitForRendering(view)
        verify(liveTaskRows(list) < 60, "live delegates at the end: " + liveTaskRows(list))
    }

    function test_selectionModeFadesTheBarInAndOut() {
        const view = openView(6)
        compare(findChild(view, "tasksPage.bulkBar"), null, "no bar before selection mode")
        view.page.toggleSelectionMode()
        const bar = findChild(view, "tasksPage.bulkBar")
        verify(bar.visible)
        verify(bar.opacity < 1, "the bar fades in")
        tryCompare(bar, "opacity", 1)
        view.page.toggleSelectionMode()
        verify(bar.visible, "the bar stays while it fades out")
        verify(!bar.enabled, "a fading bar takes no clicks")
        tryCompare(bar, "visible", false)
        view.page.toggleSelectionMode()
        verify(bar === findChild(view, "tasksPage.bulkBar"), "the bar is kept")
        verify(bar.opacity < 1, "the bar fades in again")
        tryCompare(bar, "opacity", 1)
    }

    function test_theRowMenuIsMadeOnTheFirstRightClick() {
        const view = openView(6)
        compare(view.contextMenu, null)
        waitForRendering(view)
        const row = taskItem(view, 0)
        mouseClick(row, 40, row.height / 2, Qt.RightButton)
        verify(view.contextMenu !== null)
        tryCompare(view.contextMenu, "opened", true)
        view.contextMenu.close()
        tryCompare(view.contextMenu, "visible", false)
    }

    function test_aMovedAnchorPutsItsRowBackUnderTheEye() {
        const view = openView(400)
        const list = findChild(view, "tasksPage.list")
        waitForRendering(view)
        view.page.scrollAnchorMoved(120, 7)
        const row = list.itemAtIndex(120)
        verify(row !== null)
        fuzzyCompare(list.contentY, row.y + 7, 0.5)
        view.page.scrollAnchorMoved(list.count - 1, 500)
        fuzzyCompare(list.contentY, list.originY + list.contentHeight - list.height, 0.5)
    }
}
