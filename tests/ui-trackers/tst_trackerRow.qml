import QtQuick
import QtTest
import Zelvor

TestCase {
    name: "TrackerRow"
    width: 600
    height: 300
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }
    function part(item, name) { return findChild(item, name) }

    Component {
        id: rowComponent
        MacCycleTrackerRow {
            width: 500
            trackerId: "ID"
            name: "Social posts"
            countText: "1/8"
            countHelp: "1 of 8 posts this week"
            progress: 0.125
            progressValue: "13 percent"
            dueLine: "Due tomorrow"
            chipText: "DUE SOON"
            chipHex: "#EA580C"
            canRemove: false
            addHelp: "Add one to Social posts"
            optionsLabel: "Options for Social posts"
            projectColor: "bg-sky-500"
            property int adds: 0
            property int removes: 0
            property int resets: 0
            property int deletes: 0
            onAddOne: adds += 1
            onRemoveOne: removes += 1
            onResetPeriod: resets += 1
            onDeleteRequested: deletes += 1
        }
    }

    function test_showsWhatItIsGivenAndReportsItsActions() {
        const row = createTemporaryObject(rowComponent, this)
        verify(row)
        compare(part(row, "trackerRow.name").text, "Social posts")
        compare(part(row, "trackerRow.dueLine").text, "Due tomorrow")
        verify(part(row, "trackerRow.chip").visible)
        const fill = part(row, "trackerRow.progressFill")
        const track = part(row, "trackerRow.progress")
        fuzzyCompare(fill.width, track.width * 0.125, 0.01)
        compare(track.Accessible.description, "13 percent")

        mouseClick(part(row, "trackerRow.add.ID"))
        compare(row.adds, 1)

        // Without a count there is nothing to remove; reset stays offered. No edit or delete entry
        // without their actions.
        mouseClick(part(row, "trackerRow.options.ID"))
        const menu = part(row, "trackerRow.menu.ID")
        tryVerify(() => menu.opened)
        verify(!part(row, "trackerRow.removeOne.ID").enabled)
        verify(part(row, "trackerRow.reset.ID").enabled)
        verify(!part(row, "trackerRow.edit.ID").visible)
        verify(!part(row, "trackerRow.delete.ID").visible)
        part(row, "trackerRow.reset.ID").triggered()
        compare(row.resets, 1)
        menu.close()
    }

    function test_disabledRowStillOpensItsMenuButActsOnNothing() {
        const row = createTemporaryObject(rowComponent, this, { isEnabled: false, canRemove: true, hasDelete: true,
                                                                chipText: "" })
        verify(!part(row, "trackerRow.add.ID").enabled)
        verify(!part(row, "trackerRow.chip").visible)
        mouseClick(part(row, "trackerRow.options.ID"))
        const menu = part(row, "trackerRow.menu.ID")
        tryVerify(() => menu.opened)
        verify(part(row, "trackerRow.delete.ID").visible)
        verify(!part(row, "trackerRow.delete.ID").enabled)
        verify(!part(row, "trackerRow.removeOne.ID").enabled)
        menu.close()
        mouseClick(part(row, "trackerRow.add.ID"))
        compare(row.adds, 0)
    }
}
