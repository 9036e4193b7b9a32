import QtQuick
import QtTest
import Zelvor

TestCase {
    name: "TaskRow"
    width: 700
    height: 400
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }
    function cleanup() { Theme.interfaceScale = 1.15 }

    function taskRow(fields) {
        const base = { id: "00000000-0000-0000-0000-000000000001", title: "Write the brief",
                       project_id: "00000000-0000-0000-0000-000000000900",
                       created_at: "2026-01-02T03:04:05.000000+00:00" }
        return Object.assign(base, fields || {})
    }
    function person(n, name) {
        return { id: "00000000-0000-0000-0000-00000000000" + n, name: name }
    }

    Component {
        id: rowComponent
        MacTaskListRow {
            width: 640
            property int completes: 0
            property int priorities: 0
            property int picks: 0
            onToggleCompleteRequested: completes += 1
            onTogglePriorityRequested: priorities += 1
            onPickToggleRequested: picks += 1
        }
    }

    function test_controlsEmitOnlyTheirOwnRequest() {
        const row = createTemporaryObject(rowComponent, this, { task: taskRow() })
        verify(row.presenter.hasTask)
        const box = findChild(row, "taskRow.checkbox")
        const star = findChild(row, "taskRow.star")
        verify(box.visible && star.visible)
        compare(box.help, "Mark as done (Ctrl+Return)")
        mouseClick(box)
        mouseClick(star)
        compare(row.completes, 1)
        compare(row.priorities, 1)
        compare(row.picks, 0)

        row.selectionMode = true
        const pick = findChild(row, "taskRow.pickBox")
        verify(pick.visible)
        verify(!box.visible)
        verify(!star.visible, "no star in select mode")
        mouseClick(pick)
        compare(row.picks, 1)
        compare(row.completes, 1)
    }

    function test_titleDueLineAndMetaItems() {
        const now = new Date()
        const yesterday = new Date(now.getTime() - 36 * 3600 * 1000)
        const row = createTemporaryObject(rowComponent, this, {
            task: taskRow({ due_date: yesterday.toISOString(), notes: "Call back", is_priority: true,
                            subtasks: '[{"text":"a","done":true},{"text":"b","done":false}]' }),
            meta: { assignees: [person(1, "Ada"), person(2, "Bo"), person(3, "Cy"), person(4, "Di")],
                    statusUpdateCount: 2 },
            isInPipeline: true
        })
        compare(findChild(row, "taskRow.title").text, "Write the brief")
        verify(findChild(row, "taskRow.dueLine").visible)
        verify(findChild(row, "taskRow.overdueTag").visible)
        verify(findChild(row, "taskRow.notes").visible)
        verify(findChild(row, "taskRow.pipeline").visible)
        compare(findChild(row, "taskRow.subtaskText").text, "1/2")
        compare(findChild(row, "taskRow.assignees").visible, true)
        compare(row.presenter.shownAssignees.length, 3)
        compare(row.presenter.assigneeHelp, "Ada, Bo, Cy, Di")
        compare(findChild(row, "taskRow.star").symbol, "star.fill")
        compare(findChild(row, "taskRow.preview"), null)
    }

    function test_metaHelpFollowsThePointer() {
        const row = createTemporaryObject(rowComponent, this, {
            task: taskRow({ notes: "Call back", subtasks: '[{"text":"a","done":true},{"text":"b","done":false}]' }),
            meta: { statusUpdateCount: 2 }
        })
        waitForRendering(row)
        verify(findChild(row, "taskRow.helpTip") === null, "no tooltip is prepared before a hover")
        const notes = findChild(row, "taskRow.notes")
        const subtasks = findChild(row, "taskRow.subtasks")
        mouseMove(notes, notes.width / 2, notes.height / 2)
        const tip = findChild(row, "taskRow.helpTip")
        compare(tip.help, "Has notes")
        const place = notes.mapToItem(row, 0, 0)
        compare(Qt.rect(tip.x, tip.y, tip.width, tip.height), Qt.rect(place.x, place.y, notes.width, notes.height))
        verify(!tip.toolTip.visible, "the tooltip waits out its delay")
        tryCompare(tip.toolTip, "visible", true)
        compare(tip.toolTip.text, "Has notes")

        mouseMove(subtasks, 2, subtasks.height / 2)
        compare(tip.help, row.presenter.subtaskHelp)
        compare(tip.x, subtasks.mapToItem(row, 0, 0).x)
        tryCompare(tip.toolTip, "text", row.presenter.subtaskHelp)
        tryCompare(tip.toolTip, "visible", true)

        mouseMove(row, 2, 2)
        compare(tip.help, "")
        tryCompare(tip.toolTip, "visible", false)
    }

    function test_completedTaskShowsActorPillAndStrikesTitle() {
        const row = createTemporaryObject(rowComponent, this, {
            task: taskRow({ is_completed: true }),
            meta: { completionActor: { id: "00000000-0000-0000-0000-000000000005", name: "Ada Lovelace" } }
        })
        verify(findChild(row, "taskRow.title").font.strikeout)
        const pills = findChild(row, "taskRow.actorPill")
        verify(pills !== null)
        compare(row.presenter.actorLabel, "Ada Lovelace completed this")
        compare(findChild(row, "taskRow.checkbox").isChecked, true)
    }

    function test_bottomPlacementWrapsMetaUnderTheTitle() {
        const row = createTemporaryObject(rowComponent, this, {
            task: taskRow(),
            meta: { statusUpdateCount: 1, project: { id: "00000000-0000-0000-0000-000000000900", name: "Website",
                                                           created_at: "2026-01-02T03:04:05.000000+00:00" } },
            showsProject: true,
            projectParent: { label: "Design", kind: "section" },
            metaPlacement: "bottom"
        })
        const meta = findChild(row, "taskRow.bottomMeta")
        verify(meta.visible)
        compare(row.presenter.projectPathAccessibilityLabel, "Section Design, Project Website")
        compare(findChild(row, "taskRow.projectName").text, "Website")
        row.width = 200
        wait(0)
        verify(row.implicitHeight > 0)
    }

    function test_previewShowsUntilExpanded() {
        const row = createTemporaryObject(rowComponent, this, {
            task: taskRow(),
            latestUpdatePreview: { update: { id: "00000000-0000-0000-0000-000000000007",
                                             user_id: "00000000-0000-0000-0000-000000000008",
                                             status: "in_progress", message: " Draft is up \n" } }
        })
        const preview = findChild(row, "taskRow.preview")
        verify(preview.visible)
        compare(findChild(row, "taskRow.previewAuthor").text, "Someone")
        compare(findChild(row, "taskRow.previewMessage").text, "Draft is up")
        row.isExpanded = true
        tryVerify(() => findChild(row, "taskRow.preview") === null)
    }

    Component {
        id: cardComponent
        MacTaskCard {
            width: 500
            accent: "#7c3aed"
            header: Component { Rectangle { implicitHeight: 40; color: "transparent" } }
            detail: Component { Rectangle { objectName: "detailContent"; implicitHeight: 60; color: "transparent" } }
        }
    }

    function test_cardLayersFollowSelectionAndExpansion() {
        const card = createTemporaryObject(cardComponent, this)
        const bar = findChild(card, "taskCard.accentBar")
        fuzzyCompare(bar.opacity, 0.38, 0.001)
        verify(findChild(card, "taskCard.separator").visible)
        verify(!findChild(card, "taskCard.border").visible)
        verify(!findChild(card, "taskCard.detail").visible)

        card.isSelected = true
        verify(!findChild(card, "taskCard.separator").visible)
        verify(findChild(card, "taskCard.border").visible)
        fuzzyCompare(bar.opacity, 0.38, 0.001)

        card.isSelected = false
        card.isExpanded = true
        fuzzyCompare(bar.opacity, 1.0, 0.001)
        verify(findChild(card, "taskCard.detail").visible)
        tryCompare(card, "implicitHeight", 100)

        card.isExpanded = false
        card.accentPresentation = "subduedAtRest"
        fuzzyCompare(bar.opacity, 0.228, 0.001)
        // The subdued card follows the pointer itself and draws no wash.
        const wash = findChild(card, "taskCard.wash")
        mouseMove(card, 50, 20)
        tryVerify(() => card.cardStyle.isHovering)
        compare(wash.color.a, 0)
        compare(card.cardStyle.stateLayer, "hoverWash")
    }

    Component {
        id: washComponent
        Item {
            width: 200
            height: 60
            property int clicks: 0
            MouseArea { anchors.fill: parent; onClicked: parent.clicks += 1 }
            MacRowHoverWash { objectName: "wash"; anchors.fill: parent }
        }
    }

    function test_hoverWashNeverTakesAClick() {
        const host = createTemporaryObject(washComponent, this)
        const wash = findChild(host, "wash")
        mouseMove(host, 20, 20)
        tryCompare(wash, "isInside", true)
        verify(wash.color.a > 0)
        wash.isEnabled = false
        compare(wash.color.a, 0)
        wash.isEnabled = true
        verify(wash.color.a > 0)
        mouseClick(host, 30, 30)
        compare(host.clicks, 1)
        mouseMove(host, 500, 500)
        tryCompare(wash, "isInside", false)
    }

    Component {
        id: layoutComponent
        MacPipelineMetadataLayout {
            gap: 8
            rowGap: 6
            Rectangle { implicitWidth: 100; implicitHeight: 20 }
            Rectangle { implicitWidth: 60; implicitHeight: 18 }
            Rectangle { implicitWidth: 40; implicitHeight: 16 }
        }
    }

    function test_metadataLayoutPlacesItsThreeSlots() {
        const layout = createTemporaryObject(layoutComponent, this, { width: 150 })
        waitForRendering(layout)
        const kids = layout.children
        compare(Qt.point(kids[1].x, kids[1].y), Qt.point(42, 26))
        compare(Qt.point(kids[2].x, kids[2].y), Qt.point(110, 27))
        compare(layout.implicitHeight, 44)
        layout.width = 300
        waitForRendering(layout)
        compare(Qt.point(kids[1].x, kids[1].y), Qt.point(192, 1))
        compare(layout.implicitHeight, 20)
    }
}
