import QtQuick
import QtTest
import Zelvor
import PipelineLaneTest

TestCase {
    name: "PipelineLane"
    width: 420
    height: 900
    visible: true
    when: windowShown

    function initTestCase() { Fixture.open() }
    function init() { failOnWarning(/.*/) }

    Component {
        id: laneColumn
        MacPipelineLaneColumn {
            width: 420
            height: 900
            page: Fixture.page
            personId: Fixture.personId
            name: "Priya"
            avatar: ""
        }
    }

    Component {
        id: poolDock
        MacPipelinePoolDock {
            width: 420
            page: Fixture.page
        }
    }

    Component {
        id: pipelinePage
        MacPipelinePage {
            width: 420
            height: 900
            userId: Fixture.userId
        }
    }

    function shown(item, name) {
        const found = findChild(item, name)
        return found && found.visible && found.width > 0 ? found : null
    }
    // The lane in reorder mode, scrolled to its end where the three cards sit.
    function reorderingLane() {
        const lane = createTemporaryObject(laneColumn, this)
        tryVerify(() => lane.lane !== null, 20000)
        const chip = findChild(lane, "pipelinePage.reorderChip." + Fixture.personId)
        tryVerify(() => chip.visible, 20000)
        // The page keeps reorder mode across lane views; an earlier test may have left it on.
        if (!lane.lane.reorderIsOn)
            mouseClick(chip)
        tryVerify(() => lane.lane.reorderIsOn)
        findChild(lane, "pipelinePage.laneList." + Fixture.personId).positionViewAtEnd()
        return lane
    }
    function grip(lane, index) {
        const name = "pipelinePage.grip." + Fixture.taskIds[index]
        tryVerify(() => shown(lane, name) !== null, 20000, "no grip for card " + index)
        return shown(lane, name)
    }

    function order() { return JSON.stringify(Fixture.laneOrder()) }
    function stored() { return JSON.stringify(Fixture.storedOrder()) }

    // Up on a grip moves its card one place earlier, Down one place later; the board holds the
    // new order at once and the backend soon after.
    // A person who leaves the board takes their lane with them before the board's view lets go of
    // the lane's pool dock: the dock outlives its lane quietly.
    function test_poolDockOutlivesItsLane() {
        const dock = createTemporaryObject(poolDock, this, { lane: Fixture.page.lane(Fixture.personId) })
        verify(dock !== null)
        compare(dock.objectName, "pipelinePage.pool." + Fixture.personId)
        dock.lane = null
        verify(!dock.isOpen)
    }

    function test_keyboardMovesACardOnePlace() {
        const lane = reorderingLane()
        const before = Fixture.laneOrder()
        compare(before.length, 3)
        const swapped = [before[0], before[2], before[1]]
        const last = grip(lane, Fixture.taskIds.indexOf(before[2]))
        last.forceActiveFocus(Qt.TabFocusReason)
        verify(findChild(last, "pipelinePage.gripFocus").visible)
        keyClick(Qt.Key_Up)
        tryVerify(() => order() === JSON.stringify(swapped), 20000)
        tryVerify(() => stored() === JSON.stringify(swapped), 20000)
        grip(lane, Fixture.taskIds.indexOf(before[2])).forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Down)
        tryVerify(() => order() === JSON.stringify(before), 20000)
        tryVerify(() => stored() === JSON.stringify(before), 20000)
    }

    // Dragging the first card's grip below every card puts it last; the ghost follows the pointer
    // only while the drag lasts.
    function test_dragMovesACardBelowTheOthers() {
        const lane = reorderingLane()
        const before = Fixture.laneOrder()
        compare(before.length, 3)
        const moved = [before[1], before[2], before[0]]
        const first = grip(lane, Fixture.taskIds.indexOf(before[0]))
        tryVerify(() => shown(lane, "pipelinePage.reorderHint") !== null, 20000)
        const hint = shown(lane, "pipelinePage.reorderHint")
        const ghost = findChild(lane, "pipelinePage.ghost." + Fixture.personId)
        const from = first.mapToItem(lane, first.width / 2, first.height / 2)
        const to = hint.mapToItem(lane, 0, hint.height / 2)
        mousePress(lane, from.x, from.y)
        for (let step = 1; step <= 12; ++step)
            mouseMove(lane, from.x, from.y + (to.y - from.y) * step / 12, -1, Qt.LeftButton)
        tryVerify(() => ghost.visible)
        mouseRelease(lane, from.x, to.y)
        tryVerify(() => !ghost.visible)
        tryVerify(() => order() === JSON.stringify(moved), 20000)
        tryVerify(() => stored() === JSON.stringify(moved), 20000)
    }

    // A card's menu opens at the pointer, and upwards from it when there is no room below; either
    // way 8 px inside the window. The page is moved so that the clicked card sits near the
    // window's bottom edge or near its top.
    function test_cardMenuOpensUpwardsNearTheBottomEdge() {
        const view = createTemporaryObject(pipelinePage, this)
        tryVerify(() => view.page !== null && view.page.content === "board", 20000)
        const board = findChild(view, "pipelinePage.board")
        const laneName = "pipelinePage.laneList." + Fixture.personId
        tryVerify(() => board.count > 0, 20000)
        for (let i = 0; i < board.count; ++i) {
            board.positionViewAtIndex(i, ListView.Beginning)
            const slot = board.itemAtIndex(i)
            if (slot && slot.personId === Fixture.personId)
                break
        }
        tryVerify(() => shown(view, laneName) !== null, 20000, "Priya's lane is not in view")
        shown(view, laneName).positionViewAtEnd()
        const rowName = "pipelinePage.cardRow.upNext." + Fixture.taskIds[2]
        tryVerify(() => shown(view, rowName) !== null, 20000, "no row for the last card")
        const row = shown(view, rowName)
        const rowInPage = row.mapToItem(view, row.width / 2, row.height / 2)
        const cases = [
            { name: "near the bottom edge", pointerY: height - 30, opensAbove: true },
            { name: "with room below", pointerY: 100, opensAbove: false },
        ]
        for (const c of cases) {
            view.y = c.pointerY - rowInPage.y
            mouseClick(row, row.width / 2, row.height / 2, Qt.RightButton)
            tryVerify(() => view.contextMenu !== null && view.contextMenu.opened, 5000, c.name)
            const menu = view.contextMenu
            const corner = menu.background.mapToItem(null, 0, 0)
            if (c.opensAbove)
                fuzzyCompare(corner.y + menu.height, c.pointerY, 0.5, c.name + ": its bottom at the pointer")
            else
                fuzzyCompare(corner.y, c.pointerY, 0.5, c.name + ": its top at the pointer")
            verify(corner.y >= 8, c.name)
            verify(corner.y + menu.height <= height - 8, c.name)
            verify(corner.x >= 8 && corner.x + menu.width <= width - 8, c.name)
            menu.close()
            tryVerify(() => !menu.visible, 5000)
        }
    }
}
