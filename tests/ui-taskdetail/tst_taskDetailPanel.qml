import QtQuick
import QtQuick.Controls
import QtTest
import Zelvor
import TaskDetailTest

// The task detail panel over a real task page: sections in order, subtasks newest first, an
// added subtask reaching the page, a guarded deletion, the due date editor writing a day at noon,
// links that open only for safe schemes, an attachment's remove button on hover, status updates
// drawn only where they are in sight, an author the directory does not know, and the assignee
// picker.
Item {
    id: window
    width: 560
    height: 1400

    property var reported: []
    property var statuses: []

    Component {
        id: pickerRowComponent
        MacPanelAssigneePickerRow {
            width: 300
            personId: "P"
            name: "Cleo Agency"
            email: ""
            avatar: ""
            organization: "Agency"
            isSelected: true
            isExternal: true
            startsExternal: true
        }
    }

    Component {
        id: panelComponent
        MacTaskDetailPanel {
            width: window.width
            tasksModel: PanelFixture.tasksModel
            taskId: PanelFixture.taskId
            onErrorReported: (message) => window.reported.push(message)
            onStatusReported: (message) => window.statuses.push(message)
        }
    }

    TestCase {
        name: "TaskDetailPanel"
        when: windowShown

        property MacTaskDetailPanel panel: null

        function init() {
            failOnWarning(/.*/)
            PanelFixture.makeTask()
            window.reported = []
            window.statuses = []
            panel = createTemporaryObject(panelComponent, window)
            verify(panel)
            tryVerify(() => findChild(panel, "panelRow.subtask:1") !== null)
        }

        function cleanup() {
            PanelFixture.restoreEditRights()
        }

        function test_sectionsInOrderAndSubtasksNewestFirst() {
            const names = ["panelSection.subtask", "panelSection.note", "panelSection.link", "panelSection.dueDate",
                           "panelSection.assignees", "panelSection.attachments", "panelSection.updates"]
            let lastY = -1
            for (const name of names) {
                const section = findChild(panel, name)
                verify(section, name)
                const y = section.mapToItem(panel, 0, 0).y
                verify(y > lastY, name + " below the previous section")
                lastY = y
            }
            const top = findChild(panel, "panelRow.subtask:1")
            const bottom = findChild(panel, "panelRow.subtask:0")
            verify(top.mapToItem(panel, 0, 0).y < bottom.mapToItem(panel, 0, 0).y)
        }

        function test_anAddedSubtaskReachesThePage() {
            mouseClick(findChild(panel, "panelSection.subtask.add"))
            const field = findChild(panel, "panelInputRow.field")
            verify(field)
            tryVerify(() => field.activeFocus)
            keyClick("S"); keyClick("h"); keyClick("i"); keyClick("p")
            keyClick(Qt.Key_Return)
            tryVerify(() => PanelFixture.storedSubtasks().indexOf("Ship") >= 0, 10000)
            tryVerify(() => findChild(panel, "panelRow.subtask:2") !== null)
            compare(field.text, "")
        }

        function test_aDeletionIsConfirmedAndGuarded() {
            const row = findChild(panel, "panelRow.subtask:0")
            mouseMove(row, 20, 10)
            const trash = findChild(row, "panelRowControls.delete")
            tryVerify(() => trash.enabled)
            mouseClick(trash)
            const dialog = findChild(panel, "panelDeletionConfirmation")
            tryVerify(() => dialog.opened)
            compare(dialog.title, "Delete this subtask?")
            compare(dialog.message, "\u201CDraft\u201D will be removed. This cannot be undone.")
            mouseClick(findChild(dialog.contentItem, "panelConfirmation.confirm"))
            tryVerify(() => PanelFixture.storedSubtasks().indexOf("Draft") < 0, 10000)
            compare(window.reported.length, 0)
            // A second deletion opens the dialog again; Cancel leaves the item.
            const remaining = findChild(panel, "panelRow.subtask:0")
            mouseMove(remaining, 24, 10)
            const remainingTrash = findChild(remaining, "panelRowControls.delete")
            tryVerify(() => remainingTrash.enabled)
            mouseClick(remainingTrash)
            tryVerify(() => dialog.opened)
            mouseClick(findChild(dialog.contentItem, "panelConfirmation.cancel"))
            tryVerify(() => !dialog.visible)
            verify(PanelFixture.storedSubtasks().indexOf("Review") >= 0)
        }

        function test_theDueDateEditorWritesTheDayAtNoon() {
            const chip = findChild(panel, "panelDueDateRow.chip")
            compare(findChild(chip, "panelDueDateRow.text").text, "Add")
            mouseClick(chip)
            const popover = findChild(panel, "panelDueDateRow.popover")
            tryVerify(() => popover.opened)
            const tomorrow = findChild(popover.contentItem, "taskDueDateEditor.tomorrow")
            verify(tomorrow)
            mouseClick(tomorrow)
            tryVerify(() => PanelFixture.storedDueDate().length > 0, 10000, "due date stored: " + PanelFixture.storedDueDate())
            verify(PanelFixture.storedDueDate().indexOf("T12:00:00") > 0, PanelFixture.storedDueDate())
            tryVerify(() => findChild(chip, "panelDueDateRow.text").text !== "Add")
            mouseClick(findChild(popover.contentItem, "taskDueDateEditor.done"))
            tryVerify(() => !popover.visible)
            mouseClick(chip) // opens again after a close
            tryVerify(() => popover.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !popover.visible)
        }

        function test_theMonthCalendarWorksFromTheKeyboard() {
            mouseClick(findChild(panel, "panelDueDateRow.chip"))
            const popover = findChild(panel, "panelDueDateRow.popover")
            tryVerify(() => popover.opened)
            const calendar = findChild(popover.contentItem, "taskMonthCalendar")
            tryVerify(() => calendar.activeFocus)
            const focusedCell = () => {
                for (let i = 0; i < 42; ++i) {
                    const cell = findChild(calendar, "taskMonthCalendar.day." + i)
                    if (cell && cell.isFocused)
                        return cell
                }
                return null
            }
            tryVerify(() => focusedCell() !== null && focusedCell().isToday)
            const today = focusedCell().dayNumber
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Right)
            verify(!focusedCell().isToday)
            compare(PanelFixture.storedDueDate(), "") // arrows never pick
            keyClick(Qt.Key_Space)
            tryVerify(() => PanelFixture.storedDueDate().length > 0, 10000)
            const stored = new Date(PanelFixture.storedDueDate())
            const expected = new Date()
            expected.setUTCDate(expected.getUTCDate() + 8)
            compare(stored.getUTCDate(), expected.getUTCDate())
            compare(stored.getUTCHours(), 12)
            verify(today > 0)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !popover.visible)
        }

        function messageAt(list, index) {
            const row = list.itemAtIndex(index)
            return row ? findChild(row, "updateRow.message").text : ""
        }

        function test_aPostedUpdateLeadsAFeedThatScrollsWithThePanel() {
            mouseClick(findChild(panel, "panelSection.updates.add"))
            const field = findChild(panel, "updates.postField")
            tryVerify(() => field.activeFocus)
            keyClick("H"); keyClick("i")
            keyClick(Qt.Key_Return)
            const list = findChild(panel, "updates.list")
            tryVerify(() => list.count === 1, 10000)
            // The row's delegate comes with the list's next layout, after the count.
            tryVerify(() => messageAt(list, 0) === "Hi")
            compare(field.text, "")
            // The only update row has its rule along its bottom edge, over the row; the post row
            // above it now has one too.
            const row = list.itemAtIndex(0)
            const rule = findChild(row, "bottomHairline")
            verify(rule && rule.visible)
            compare(rule.height, 1)
            compare(rule.width, row.width)
            compare(rule.y + rule.height, row.height)
            tryVerify(() => findChild(findChild(panel, "updates.postRow"), "bottomHairline").visible)
            // The post row and the update rows keep the same 10-point inset above and below.
            const postRow = findChild(panel, "updates.postRow")
            const inset = Theme.metrics.scaled(10)
            compare(field.parent.mapToItem(postRow, 0, 0).y, inset)
            compare(postRow.height, field.parent.height + 2 * inset)
            const message = findChild(row, "updateRow.message")
            compare(message.parent.parent.mapToItem(row, 0, 0).y, inset)
            // A short feed is drawn whole and leaves the wheel to the page.
            tryCompare(list, "height", list.contentHeight)
            verify(list.height > 0)
            verify(!list.interactive)
        }

        function test_anEditedUpdateSaysSoAfterItsTime() {
            mouseClick(findChild(panel, "panelSection.updates.add"))
            const field = findChild(panel, "updates.postField")
            tryVerify(() => field.activeFocus)
            keyClick("H"); keyClick("i")
            keyClick(Qt.Key_Return)
            const list = findChild(panel, "updates.list")
            tryVerify(() => list.itemAtIndex(0) !== null && messageAt(list, 0) === "Hi", 10000)
            const row = list.itemAtIndex(0)
            verify(findChild(row, "updateRow.time").text.startsWith("· "))
            verify(!findChild(row, "updateRow.edited").visible)
            mouseMove(row, 40, 10)
            const pencil = findChild(row, "panelRowControls.edit")
            tryVerify(() => pencil.enabled)
            mouseClick(pencil)
            const editField = findChild(row, "updateRow.editField")
            tryVerify(() => editField.activeFocus)
            editField.selectAll()
            keyClick("O"); keyClick("k")
            keyClick(Qt.Key_Return)
            tryVerify(() => messageAt(list, 0) === "Ok", 10000)
            const edited = findChild(list.itemAtIndex(0), "updateRow.edited")
            tryVerify(() => edited.visible)
            compare(edited.text, "· Edited")
            compare(window.reported.length, 0)
        }

        function test_anAuthorTheDirectoryDoesNotKnowIsSomeoneWithoutInitials() {
            PanelFixture.addUpdates(1)
            const shown = createTemporaryObject(panelComponent, window)
            const list = findChild(shown, "updates.list")
            tryVerify(() => messageAt(list, 0) === "Update 1", 10000)
            const row = list.itemAtIndex(0)
            const author = findChild(row, "updateRow.author")
            const badge = findChild(row, "updateRow.avatar")
            const blank = findChild(row, "updateRow.blankAvatar")
            compare(author.text, "Maya Chen")
            verify(badge.visible && !blank.visible)
            const authorX = author.mapToItem(row, 0, 0).x

            PanelFixture.forgetPeople()
            tryCompare(author, "text", "Someone")
            verify(blank.visible && !badge.visible)
            compare(blank.width, Theme.metrics.scaled(20))
            compare(blank.height, Theme.metrics.scaled(20))
            verify(blank.Accessible.ignored)
            compare(author.mapToItem(row, 0, 0).x, authorX)
        }

        function test_anAttachmentsRemoveButtonShowsOnlyOnItsHoveredRow() {
            PanelFixture.addAttachment("agenda.txt")
            PanelFixture.addAttachment("minutes.txt")
            const shown = createTemporaryObject(panelComponent, window)
            let first = null
            tryVerify(() => (first = findChild(shown, "attachmentRow.0")) !== null
                      && findChild(shown, "attachmentRow.1") !== null, 10000)
            const second = findChild(shown, "attachmentRow.1")
            const remove = findChild(first, "attachmentRow.remove")
            const otherRemove = findChild(second, "attachmentRow.remove")
            verify(remove.visible)
            compare(remove.opacity, 0)
            verify(!remove.enabled)

            mouseMove(first, first.width / 2, first.height / 2)
            verify(remove.enabled)
            verify(remove.opacity < 1, "fades in")
            tryCompare(remove, "opacity", 1)
            compare(otherRemove.opacity, 0)
            // Onto the next row: this one stops taking clicks at once, while it fades out.
            mouseMove(second, second.width / 2, second.height / 2)
            verify(!remove.enabled)
            verify(remove.opacity > 0, "fades out")
            verify(otherRemove.enabled)
            tryCompare(remove, "opacity", 0)
            tryCompare(otherRemove, "opacity", 1)
        }

        function test_theActivityDisclosureStartsClosedAndSaysWhenThereIsNone() {
            const toggle = findChild(panel, "updates.activityToggle")
            tryVerify(() => toggle.visible)
            const none = findChild(panel, "updates.noActivity")
            verify(!none.visible)
            verify(!findChild(toggle, "updates.activityCount").visible)
            mouseClick(toggle)
            tryVerify(() => none.visible)
            mouseClick(toggle)
            tryVerify(() => !none.visible)
        }

        function test_aLongFeedKeepsOnlyTheRowsInSight() {
            PanelFixture.addUpdates(40)
            const longPanel = createTemporaryObject(panelComponent, window)
            const list = findChild(longPanel, "updates.list")
            tryVerify(() => list.count === 40, 10000)
            // The rows are laid out on the next polish after the model fills.
            tryVerify(() => messageAt(list, 0) === "Update 40", 5000, "newest first: " + messageAt(list, 0))
            tryVerify(() => list.interactive && list.height < list.contentHeight)
            let alive = 0
            for (let index = 0; index < list.count; ++index)
                alive += list.itemAtIndex(index) ? 1 : 0
            verify(alive < 20, alive + " update rows alive")
            list.positionViewAtEnd()
            tryVerify(() => messageAt(list, 39) === "Update 1")
            verify(list.itemAtIndex(0) === null)
        }

        function labelAt(list, index) {
            const row = list.itemAtIndex(index)
            return row ? findChild(row, "activityRow.label").text : ""
        }

        function test_aLongActivityListKeepsOnlyTheRowsInSight() {
            PanelFixture.addActivity(200)
            const longPanel = createTemporaryObject(panelComponent, window)
            const toggle = findChild(longPanel, "updates.activityToggle")
            tryVerify(() => toggle.visible && toggle.count === 200, 10000, "activity count: " + toggle.count)
            compare(findChild(toggle, "updates.activityCount").text, "200")
            const list = findChild(longPanel, "updates.activityList")
            verify(!list.visible)
            mouseClick(toggle)
            tryVerify(() => list.visible && list.count === 200)
            tryVerify(() => labelAt(list, 0).indexOf("Note 200") > 0, 5000, "newest first: " + labelAt(list, 0))
            verify(!findChild(longPanel, "updates.noActivity").visible)
            tryVerify(() => list.interactive && list.height < list.contentHeight)
            let alive = 0
            for (let index = 0; index < list.count; ++index)
                alive += list.itemAtIndex(index) ? 1 : 0
            verify(alive < 40, alive + " activity rows alive")
            list.positionViewAtEnd()
            tryVerify(() => labelAt(list, 199).indexOf("Note 1)") > 0)
            verify(list.itemAtIndex(0) === null)
            mouseClick(toggle)
            tryVerify(() => !list.visible)
        }

        function test_thePickerTogglesTeammatesAndStaysOpen() {
            mouseClick(findChild(panel, "panelSection.assignees.add"))
            const picker = findChild(panel, "panelSection.assignees.picker")
            tryVerify(() => picker.opened)
            const list = findChild(picker.contentItem, "panelSection.assignees.pickerList")
            tryVerify(() => list.count === 4)
            for (let index = 0; index < list.count; ++index)
                verify(!findChild(list.itemAtIndex(index), "assigneePicker.externalHeading").visible)
            const theo = findChild(list, "assigneePicker.row." + PanelFixture.theoId())
            verify(theo)
            mouseClick(theo)
            tryVerify(() => PanelFixture.storedAssignees() === PanelFixture.theoId(), 10000)
            tryVerify(() => findChild(theo, "assigneeRow.checkmark").opacity === 1)
            verify(picker.opened)
            tryVerify(() => findChild(panel, "assigneeChip." + PanelFixture.theoId()) !== null)
            mouseClick(theo)
            tryVerify(() => PanelFixture.storedAssignees() === "", 10000)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !picker.visible)
        }

        function test_theFirstOutsiderCarriesTheExternalHeading() {
            const row = createTemporaryObject(pickerRowComponent, window)
            const heading = findChild(row, "assigneePicker.externalHeading")
            verify(heading.visible)
            compare(heading.text, "External")
            compare(heading.font.capitalization, Font.AllUppercase)
            verify(findChild(row, "assigneeRow.organization").visible)
            row.startsExternal = false
            verify(!heading.visible)
            row.isExternal = false
            verify(!findChild(row, "assigneeRow.organization").visible)
        }

        function test_aLinkOpensOnlyForASafeAddress() {
            const spec = findChild(panel, "panelRow.link:0")
            const file = findChild(panel, "panelRow.link:1")
            compare(findChild(spec, "panelRow.text").color, Theme.color.accent)
            verify(findChild(file, "panelRow.text").color !== Theme.color.accent)
            compare(spec.linkUrl, "https://example.com/spec")
            compare(file.linkUrl, "")
        }

        // A reused list row hands its panel another task's id: what was typed or opened for the
        // first task is gone, so nothing of it can be posted to the second.
        function test_anotherTaskStartsWithNothingOfThePrevious() {
            mouseClick(findChild(panel, "panelSection.subtask.add"))
            const field = findChild(panel, "panelInputRow.field")
            tryVerify(() => field.activeFocus)
            keyClick("A")
            mouseClick(findChild(panel, "panelSection.updates.add"))
            const post = findChild(panel, "updates.postField")
            tryVerify(() => post.activeFocus)
            keyClick("B")
            const row = findChild(panel, "panelRow.subtask:0")
            mouseMove(row, 20, 10)
            const pencil = findChild(row, "panelRowControls.edit")
            tryVerify(() => pencil.enabled)
            mouseClick(pencil)
            tryVerify(() => findChild(panel, "panelRow.editField") !== null)

            PanelFixture.makeTask()
            tryVerify(() => findChild(panel, "panelInputRow.field") === null)
            verify(!findChild(panel, "updates.postField").visible)
            verify(findChild(panel, "panelRow.editField") === null)
            mouseClick(findChild(panel, "panelSection.subtask.add"))
            tryVerify(() => findChild(panel, "panelInputRow.field") !== null)
            compare(findChild(panel, "panelInputRow.field").text, "")
            mouseClick(findChild(panel, "panelSection.updates.add"))
            tryVerify(() => findChild(panel, "updates.postField").visible)
            compare(findChild(panel, "updates.postField").text, "")
            compare(window.reported.length, 0)
        }

        // Without assignees only the band shows; once someone is assigned, a ping that reaches
        // them goes to the page as a status, as the row menu's does.
        function test_thePingRowShowsOnlyWithAssigneesAndItsSuccessReachesThePage() {
            const chips = findChild(panel, "panelSection.assignees.chipsRow")
            verify(!chips.visible)
            verify(!findChild(panel, "panelSection.assignees.ping").visible)

            PanelFixture.assign(PanelFixture.theoId())
            tryVerify(() => chips.visible && findChild(panel, "assigneeChip." + PanelFixture.theoId()) !== null, 10000)
            const ping = findChild(panel, "panelSection.assignees.ping")
            verify(ping.visible)
            mouseClick(ping)
            tryVerify(() => window.statuses.length + window.reported.length > 0, 20000)
            compare(window.reported, [])
            compare(window.statuses, ["Pinged 1 person"])
        }

        function test_anAddRefusedForLostRightsKeepsItsText() {
            mouseClick(findChild(panel, "panelSection.subtask.add"))
            const field = findChild(panel, "panelInputRow.field")
            tryVerify(() => field.activeFocus)
            keyClick("K"); keyClick("e"); keyClick("e"); keyClick("p")
            PanelFixture.withdrawEditRights()
            keyClick(Qt.Key_Return)
            compare(field.text, "Keep")
            compare(window.reported, ["You do not have permission to change this task."])
            verify(PanelFixture.storedSubtasks().indexOf("Keep") < 0)
        }
    }
}
