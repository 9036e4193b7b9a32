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
}
