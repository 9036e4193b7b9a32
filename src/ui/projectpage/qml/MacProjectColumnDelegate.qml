import QtQuick
import QtQuick.Controls
import Zelvor

// One element of the project page's task column: the "Tasks" band with its add button, a
// "Recurring" or "Other tasks" band, the empty state, the "Completed" band or a task.
Item {
    id: root

    required property MacProjectView page
    required property string kind
    required property string itemId
    required property string title
    required property string message
    required property string symbol
    required property string accent
    required property int count
    required property bool isBandExpanded
    required property string accessibleName
    required property string taskId
    required property var task
    required property var meta
    required property bool isExpanded
    required property bool isPicked
    required property bool isRenaming
    required property bool isInPipeline
    required property var latestUpdatePreview

    signal contextMenuRequested(string taskId, Item item, point position)

    readonly property themeSectionAccent bandAccent: accent === "violet" ? Theme.sectionAccent.comments
                                                                         : Theme.sectionAccent.neutral

    objectName: "projectPage.item." + itemId
    implicitHeight: loader.implicitHeight + topPadding
    readonly property real topPadding: kind === "groupBand" || kind === "completedBand" ? Theme.metrics.scaled(14) : 0

    Loader {
        id: loader
        y: root.topPadding
        width: root.width
        sourceComponent: root.kind === "tasksBand" ? tasksBand
                       : root.kind === "groupBand" ? groupBand
                       : root.kind === "completedBand" ? completedBand
                       : root.kind === "empty" ? emptyState
                       : taskRow
    }

    Component {
        id: tasksBand
        MacProjectDisclosureBand {
            objectName: "task126.tasksSection"
            accent: root.bandAccent
            symbol: root.symbol
            title: root.title
            count: root.count
            countNoun: "task"
            isExpanded: root.isBandExpanded
            help: root.isBandExpanded ? "Hide tasks" : "Show tasks"
            onToggled: root.page.toggleTasksSection()
            trailing: MacSectionAddButton {
                objectName: "projectPage.addTask"
                visible: root.isBandExpanded
                enabled: !root.page.isSelectMode
                opacity: root.page.isSelectMode ? 0.4 : 1.0
                help: root.page.newTaskHelp
                onClicked: root.page.requestNewTask()
            }
        }
    }
    Component {
        id: groupBand
        MacSectionBand {
            accent: root.bandAccent
            symbol: root.symbol
            title: root.title
            count: root.count
            Accessible.role: Accessible.Heading
            Accessible.name: root.accessibleName
        }
    }
    Component {
        id: completedBand
        MacPressableButton {
            objectName: "projectPage.completedBand"
            help: root.isBandExpanded ? "Hide completed tasks" : "Show completed tasks"
            Accessible.name: root.title
            implicitHeight: band.implicitHeight
            onClicked: root.page.toggleCompletedGroup()
            contentItem: MacSectionBand {
                id: band
                accent: Theme.sectionAccent.neutral
                symbol: root.symbol
                title: root.title
                count: root.count
                prominent: true
                isExpanded: root.isBandExpanded
            }
        }
    }
    Component {
        id: emptyState
        Column {
            objectName: "projectPage.empty"
            topPadding: Theme.metrics.scaled(32)
            bottomPadding: Theme.metrics.scaled(32)
            spacing: Theme.metrics.scaled(8)
            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.symbol
                size: Theme.metrics.scaled(22)
                color: Theme.color.textSecondary
            }
            Text {
                width: root.width
                horizontalAlignment: Text.AlignHCenter
                text: root.title
                textFormat: Text.PlainText
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(root.width, Theme.metrics.scaled(340))
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.message
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            }
        }
    }
    Component {
        id: taskRow
        MacProjectTaskRow {
            page: root.page
            taskId: root.taskId
            task: root.task
            title: root.title
            meta: root.meta
            rowExpanded: root.isExpanded
            isPicked: root.isPicked
            isRenaming: root.isRenaming
            isInPipeline: root.isInPipeline
            latestUpdatePreview: root.latestUpdatePreview
            onContextMenuRequested: (taskId, position) => root.contextMenuRequested(taskId, this, position)
        }
    }
}
