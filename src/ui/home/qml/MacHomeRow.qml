import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// One line of My Home: a section band, a tracker, a task, a personal project's title bar, an
// empty section's placeholder or the completed tasks' loading line. What it shows comes from the
// page's list; every action goes to the page.
Item {
    id: row

    required property MacHomePage page
    required property int index
    required property string key
    required property string kind
    required property string accent
    required property string symbol
    required property string title
    required property int count
    required property string message
    required property string actionTitle
    required property string action
    required property bool showsEye
    required property string eyeSymbol
    required property string eyeHelp
    required property bool eyeActive
    required property string addHelp
    required property string addAction
    required property bool addEnabled
    required property bool isExpandable
    required property bool isExpanded
    required property string bandHelp
    required property string itemId
    required property string progress
    required property string progressHelp
    required property real ratio
    required property string dueLine
    required property string chip
    required property string chipTone
    required property bool isHovering
    required property bool canRemove
    required property bool isCompleted
    required property bool isPriority
    required property string color
    required property var task
    required property var meta
    required property var latestUpdatePreview
    required property string icon
    required property string menuHelp
    required property bool menuEnabled

    readonly property themeSectionAccent sectionAccent: accentNamed(accent)
    readonly property color tint: color.length > 0 ? Theme.color.projectTint(color) : sectionAccent.icon

    signal projectMenuRequested(string projectId, Item item)

    function accentNamed(name) {
        switch (name) {
        case "personalTrackers": return Theme.sectionAccent.personalTrackers
        case "personalTasks": return Theme.sectionAccent.personalTasks
        case "personalProjects": return Theme.sectionAccent.personalProjects
        default: return Theme.sectionAccent.neutral
        }
    }

    objectName: "homeRow." + key
    implicitHeight: content.implicitHeight + (kind === "band" && !isExpandable ? Theme.metrics.scaled(16) : 0)

    // Only the kind the row shows is made: a list of hundreds of rows would otherwise build every
    // kind for each of them. A reused row of another kind swaps its content; one of the same kind
    // keeps it. Bands and title bars sit at the bottom of a taller row.
    Loader {
        id: content
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        sourceComponent: {
            switch (row.kind) {
            case "band": return bandComponent
            case "tracker": return trackerComponent
            case "task": return taskComponent
            case "project": return projectComponent
            case "empty": return emptyComponent
            case "loading": return loadingComponent
            default: return null
            }
        }
    }

    Component {
        id: bandComponent
        MacSectionBand {
            accent: row.sectionAccent
            symbol: row.symbol
            title: row.title
            count: row.count >= 0 ? row.count : undefined
            prominent: true
            isExpanded: row.isExpandable ? row.isExpanded : undefined
            trailing: RowLayout {
                spacing: Theme.metrics.scaled(8)
                MacPressableButton {
                    objectName: "homeBand.eye"
                    visible: row.showsEye
                    help: row.eyeHelp
                    Accessible.name: row.eyeHelp
                    onClicked: row.page.toggleShowCompleted()
                    contentItem: SymbolIcon {
                        name: row.eyeSymbol
                        size: Theme.metrics.scaled(10)
                        weight: Font.DemiBold
                        color: row.eyeActive ? row.sectionAccent.icon : Theme.color.textSecondary
                    }
                }
                MacSectionAddButton {
                    objectName: "homeBand.add." + row.addAction
                    visible: row.addAction.length > 0
                    enabled: row.addEnabled
                    help: row.addHelp
                    onClicked: row.page.perform(row.addAction)
                }
            }
            MacPressableButton {
                objectName: "homeBand.disclosure"
                visible: row.isExpandable
                anchors.fill: parent
                help: row.bandHelp
                Accessible.name: row.bandHelp
                // The rows it shows or hides move with the motion the list animates them with.
                onClicked: row.page.toggleCompletedExpanded(MacMotion.standard.duration)
            }
        }
    }

    Component {
        id: trackerComponent
        MacHomeTrackerRow {
            page: row.page
            trackerId: row.itemId
            name: row.title
            progress: row.progress
            progressHelp: row.progressHelp
            ratio: row.ratio
            dueLine: row.dueLine
            chip: row.chip
            chipTone: row.chipTone
            isHovering: row.isHovering
            canRemove: row.canRemove
            accent: row.sectionAccent.icon
        }
    }

    // A task as every task list draws it; clicking the row expands it into the detail panel.
    Component {
        id: taskComponent
        MacTaskCard {
            objectName: "homeTask." + row.itemId
            accent: row.tint
            isExpanded: row.isExpanded
            // My Home opens its rows with the page's row motion.
            standardMotion: true
            topGap: 5
            header: Component {
                MacTaskListRow {
                    task: row.task
                    meta: row.meta
                    titleLineLimit: 2
                    metaPlacement: "trailing"
                    isExpanded: row.isExpanded
                    latestUpdatePreview: row.latestUpdatePreview
                    onToggleCompleteRequested: row.page.toggleComplete(row.itemId)
                    onTogglePriorityRequested: row.page.togglePriority(row.itemId)

                    TapHandler {
                        objectName: "homeTask.rowTap"
                        onTapped: row.page.toggleExpanded(row.itemId)
                    }
                }
            }
            // The slot, and the panel in it, load by their file's address on the first expansion.
            detail: Component {
                Loader {
                    id: slotLoader
                    Component.onCompleted: setSource("MacExpandedTaskSlot.qml", {
                        tasksModel: row.page.tasksModel,
                        taskId: row.itemId,
                        allowsAssignment: false
                    })
                    // A reused delegate may stay expanded for another task.
                    Binding {
                        target: slotLoader.item
                        when: slotLoader.item !== null
                        property: "taskId"
                        value: row.itemId
                    }
                    Connections {
                        target: slotLoader.item
                        function onErrorReported(message) { row.page.showError(message) }
                    }
                }
            }
        }
    }

    Component {
        id: projectComponent
        MacProjectTitleBar {
            objectName: "homeProject." + row.itemId
            projectName: row.title
            projectIcon: row.icon.length > 0 ? row.icon : undefined
            projectColor: row.color.length > 0 ? row.color : undefined
            count: row.count
            itemNoun: "task"
            trailing: RowLayout {
                spacing: Theme.metrics.scaled(8)
                MacSectionAddButton {
                    objectName: "homeProject.add"
                    enabled: row.addEnabled
                    help: row.addHelp
                    onClicked: row.page.presentProjectTaskSheet(row.itemId)
                }
                MacPressableButton {
                    id: menuButton
                    objectName: "homeProject.menu"
                    enabled: row.menuEnabled
                    help: row.menuHelp
                    Accessible.name: row.menuHelp
                    onClicked: row.projectMenuRequested(row.itemId, menuButton)
                    contentItem: Item {
                        implicitWidth: Theme.metrics.scaled(20)
                        implicitHeight: Theme.metrics.scaled(20)
                        SymbolIcon {
                            anchors.centerIn: parent
                            name: "ellipsis"
                            size: Theme.metrics.scaled(11)
                            weight: Font.DemiBold
                            color: Theme.color.textSecondary
                        }
                    }
                }
            }
        }
    }

    Component {
        id: emptyComponent
        MacHomeEmptyState {
            accent: row.sectionAccent
            symbol: row.symbol
            title: row.title
            message: row.message
            actionTitle: row.actionTitle
            onActionTriggered: row.page.perform(row.action)
        }
    }

    Component {
        id: loadingComponent
        // Indented within the row's full width.
        Item {
            implicitHeight: loadingLine.implicitHeight
            RowLayout {
                id: loadingLine
                objectName: "homePage.loadingCompleted"
                x: Theme.metrics.scaled(12)
                height: implicitHeight
                spacing: Theme.metrics.scaled(8)
                BusyIndicator {
                    running: true
                    Layout.topMargin: Theme.metrics.scaled(12)
                    Layout.bottomMargin: Theme.metrics.scaled(12)
                    implicitWidth: Theme.metrics.scaled(16)
                    implicitHeight: Theme.metrics.scaled(16)
                }
                Text {
                    text: row.title
                    textFormat: Text.PlainText
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                }
            }
        }
    }
}
