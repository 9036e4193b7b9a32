import QtQuick
import QtTest
import Zelvor
import HomeRowTest

TestCase {
    id: testCase
    name: "HomeRow"
    width: 600
    height: 300
    visible: true
    when: windowShown

    readonly property string itemId: "5A0B3C1E-0000-4000-8000-000000000001"
    // What marks each kind's content in the row.
    readonly property var markers: ({
        band: "sectionBand.title",
        tracker: "homeTracker." + itemId,
        project: "homeProject." + itemId,
        empty: "homeEmpty.title",
        loading: "homePage.loadingCompleted"
    })

    function init() { failOnWarning(/.*/) }

    Component {
        id: rowComponent
        MacHomeRow {
            width: testCase.width
            page: Fixture.page
            index: 0
            key: "row"
            kind: "band"
            accent: "personalTasks"
            symbol: "checklist"
            title: "Tasks"
            count: 3
            message: "Nothing here yet"
            actionTitle: "Add a task"
            action: "addProject"
            showsEye: true
            eyeSymbol: "eye"
            eyeHelp: "Show completed tasks"
            eyeActive: false
            addHelp: "Add a task"
            addAction: "addTask"
            addEnabled: true
            isExpandable: false
            isExpanded: false
            bandHelp: ""
            itemId: testCase.itemId
            progress: "1/3"
            progressHelp: "1 of 3 runs this week"
            ratio: 0.33
            dueLine: ""
            chip: ""
            chipTone: ""
            isHovering: false
            canRemove: true
            isCompleted: false
            isPriority: false
            color: ""
            task: null
            meta: null
            latestUpdatePreview: null
            icon: ""
            menuHelp: "Project options"
            menuEnabled: true
            property var menuRequests: []
            onProjectMenuRequested: (projectId, item) => menuRequests.push(projectId)
        }
    }

    // One row taken through every kind in turn, as a reused delegate is: each time it holds the
    // content of its kind alone, and takes that content's height.
    function test_aRowMakesOnlyTheKindItShows() {
        const row = createTemporaryObject(rowComponent, testCase)
        for (const kind of ["band", "tracker", "project", "empty", "loading", "band"]) {
            row.kind = kind
            const shown = findChild(row, markers[kind])
            verify(shown !== null, kind + " shows its content")
            // The content of the kind before goes once its deletion comes round.
            for (const other in markers) {
                if (other !== kind)
                    tryVerify(() => findChild(row, markers[other]) === null, 5000, kind + " holds no " + other + " content")
            }
            verify(row.implicitHeight > 0, kind + " has a height")
            const bottom = shown.mapToItem(row, 0, shown.height).y
            verify(bottom <= row.implicitHeight + 0.5, kind + " fits its row")
        }
        // A band sits at the row's bottom, with a gap above unless it is a disclosure.
        compare(findChild(row, "sectionBand.title").text, "Tasks")
        const wash = findChild(row, "sectionBand.wash")
        for (const expandable of [false, true]) {
            row.isExpandable = expandable
            compare(wash.mapToItem(row, 0, 0).y, expandable ? 0 : Theme.metrics.scaled(16), "band top")
            compare(wash.mapToItem(row, 0, wash.height).y, row.height, "band bottom")
        }
        row.kind = "unknown"
        for (const other in markers)
            tryVerify(() => findChild(row, markers[other]) === null, 5000, "an unknown kind shows nothing")
    }

    // Clicks in the content the row made go to the page and to the row's own signal.
    function test_clicksReachThePage() {
        const row = createTemporaryObject(rowComponent, testCase)
        const eye = findChild(row, "homeBand.eye")
        waitForItemPolished(eye.parent)
        const showedCompleted = Fixture.showsCompleted
        mouseClick(eye)
        compare(Fixture.showsCompleted, !showedCompleted)

        row.kind = "project"
        const menu = findChild(row, "homeProject.menu")
        waitForItemPolished(menu.parent)
        mouseClick(menu)
        compare(row.menuRequests, [testCase.itemId])

        row.kind = "empty"
        const action = findChild(row, "homeEmpty.action")
        waitForItemPolished(action.parent)
        verify(!Fixture.page.isProjectSheetPresented)
        mouseClick(action)
        verify(Fixture.page.isProjectSheetPresented)
    }
}
