import QtQuick
import Zelvor

// One element of the Tasks page's list: a section heading, a This Week bucket heading, a project
// heading with its new-task button, or a task; the top padding keeps the headings apart.
Item {
    id: root

    required property MacTasksPage page
    required property MacTasksPageHost host
    required property string kind
    required property string itemId
    required property bool isFirst
    required property string title
    required property int count
    required property bool isExternal
    required property string symbol
    required property string tone
    required property string projectId
    required property string projectName
    required property var projectIcon
    required property var projectColor
    required property var parentLabel
    required property string parentKind
    required property string taskId
    required property var task
    required property var meta
    required property bool isExpanded
    required property bool isPicked
    required property bool isRenaming
    required property bool isInPipeline
    required property var latestUpdatePreview

    signal contextMenuRequested(string taskId, Item item, point position)

    readonly property real topPadding: kind === "section" || kind === "week" ? (isFirst ? 0 : Theme.metrics.scaled(24) + 1)
                                     : kind === "project" ? (isFirst ? Theme.metrics.scaled(2) + 1 : Theme.metrics.scaled(16))
                                     : 0

    objectName: "tasksPage.item." + itemId
    implicitHeight: topPadding + (content.item ? (content.item as Item).implicitHeight : 0)

    Loader {
        id: content
        y: root.topPadding
        width: root.width
        sourceComponent: root.kind === "section" ? sectionHeading
                       : root.kind === "week" ? weekHeading
                       : root.kind === "project" ? projectHeading
                       : taskRow
    }

    Component {
        id: sectionHeading
        MacProjectSectionHeading {
            title: root.title
            count: root.count
            itemNoun: "task"
            isExternal: root.isExternal
        }
    }
    Component {
        id: weekHeading
        MacTaskGroupHeading {
            symbol: root.symbol
            title: root.title
            count: root.count
            tone: root.tone
        }
    }
    Component {
        id: projectHeading
        MacProjectTitleBar {
            projectName: root.projectName
            projectIcon: root.projectIcon
            projectColor: root.projectColor
            count: root.count
            itemNoun: "task"
            parentLabel: root.parentLabel
            parentKind: root.parentKind
            openable: true
            onOpened: root.page.projectOpenRequested(root.projectId)
            trailing: MacSectionAddButton {
                objectName: "tasksPage.newTaskIn." + root.projectId
                help: DesignText.newTaskInProjectHelp(root.projectName)
                enabled: !root.page.isSelectMode
                opacity: root.page.isSelectMode ? 0.4 : 1
                Behavior on opacity { MotionNumberAnimation { standard: true } }
                onClicked: root.page.quickAddRequested(root.projectId)
            }
        }
    }
    Component {
        id: taskRow
        MacTasksPageTaskRow {
            page: root.page
            host: root.host
            taskId: root.taskId
            task: root.task
            title: root.title
            meta: root.meta
            projectColor: root.projectColor
            rowExpanded: root.isExpanded
            isPicked: root.isPicked
            isRenaming: root.isRenaming
            isInPipeline: root.isInPipeline
            latestUpdatePreview: root.latestUpdatePreview
            onContextMenuRequested: (taskId, position) => root.contextMenuRequested(taskId, this, position)
        }
    }
}
