import QtQuick
import QtTest
import Zelvor

TestCase {
    name: "BulkActions"
    width: 700
    height: 600
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }

    function person(n, name, organization) {
        return { id: "00000000-0000-0000-0000-00000000000" + n, name: name, organization_name: organization }
    }

    Component {
        id: barComponent
        MacBulkActionBar {
            id: bar
            x: 20
            y: 500
            property var triggered: []
            property int dones: 0
            onActionTriggered: (label) => triggered.push(label)
            onDone: dones += 1
            onAssignOpenRequested: (open) => isAssignOpen = open
            assignContent: Component { Rectangle { objectName: "assignContent"; implicitWidth: 100; implicitHeight: 40 } }
        }
    }

    function test_countChipAndDisabledActionsAtZero() {
        const bar = createTemporaryObject(barComponent, this, { count: 0 })
        const chip = findChild(bar, "bulkBar.count")
        compare(chip.Accessible.name, "0 tasks selected")
        const priority = findChild(bar, "bulkBar.action.Priority")
        verify(!priority.enabled)
        mouseClick(priority)
        compare(bar.triggered.length, 0)
        const done = findChild(bar, "bulkBar.done")
        verify(done.enabled)
        mouseClick(done)
        compare(bar.dones, 1)

        bar.count = 1
        compare(chip.Accessible.name, "1 task selected")
        verify(priority.enabled)
        mouseClick(findChild(bar, "bulkBar.action.Delete"))
        compare(bar.triggered, ["Delete"])
    }

    function test_escapeLeavesSelectModeAndAssignIsOptional() {
        const bar = createTemporaryObject(barComponent, this, { count: 2, allowsAssignment: false })
        verify(!findChild(bar, "bulkBar.assign").visible)
        keyClick(Qt.Key_Escape)
        compare(bar.dones, 1)
    }

    function test_hoverKeyStaysWithTheLastButtonEntered() {
        const bar = createTemporaryObject(barComponent, this, { count: 2 })
        const priority = findChild(bar, "bulkBar.action.Priority")
        const complete = findChild(bar, "bulkBar.action.Complete")
        mouseMove(priority, 10, 10)
        tryCompare(bar, "hoveredKey", "Priority")
        mouseMove(complete, 10, 10)
        tryCompare(bar, "hoveredKey", "Complete")
    }

    function test_assignOpensThePopoverAboveTheBar() {
        const bar = createTemporaryObject(barComponent, this, { count: 2 })
        mouseClick(findChild(bar, "bulkBar.assign"))
        verify(bar.isAssignOpen)
        const popover = findChild(bar, "bulkBar.assignPopover")
        tryCompare(popover, "opened", true)
        verify(popover.y < 0)
    }

    MacAssigneeRosterModel { id: rosterModel }

    Component {
        id: popoverComponent
        MacBulkAssignPopover { roster: rosterModel }
    }

    function test_popoverRowsFollowCoverageAndClicks() {
        const ada = person(1, "Ada")
        const bo = person(2, "Bo")
        const cy = person(3, "Cy", "Orbit")
        rosterModel.showPeople({ team: [ada, bo], external: [cy] }, [[ada.id, ada.id], [ada.id, bo.id], []])
        const popover = createTemporaryObject(popoverComponent, this)
        compare(findChild(popover, "bulkAssign.instructions").text,
                "Click to add somebody to every one of the 3 tasks that does not have them yet. Anybody already on all of them offers Remove instead.")
        const list = findChild(popover, "bulkAssign.list")
        verify(list.visible)
        compare(list.count, 3)
        verify(!findChild(popover, "bulkAssign.empty").visible)

        const adaRow = findChild(popover, "bulkAssign.row." + ada.id.toUpperCase())
        compare(adaRow.help, "Add Ada to the other 1")
        let assigned = []
        rosterModel.assignRequested.connect((id) => assigned.push(id))
        mouseClick(adaRow)
        compare(assigned.length, 1)

        rosterModel.showPeople({ team: [ada], external: [] }, [[ada.id]])
        compare(findChild(popover, "bulkAssign.row." + ada.id.toUpperCase()).help, "Take Ada off this task")

        rosterModel.showPeople({ team: [], external: [] }, [])
        verify(findChild(popover, "bulkAssign.empty").visible)
        verify(!list.visible)
    }
}
