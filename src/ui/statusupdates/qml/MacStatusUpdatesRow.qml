import QtQuick
import QtQuick.Controls
import Zelvor

// One line of the Status Updates list: a project picker section's heading, a project's title bar
// with its add button, a bucket's label, or a task's card with the shared task row (or the in-place
// title editor while it is renamed) and its context menu. What it shows comes from the page's
// list; every action goes to the page.
Item {
    id: row

    required property MacStatusUpdatesPage page
    required property int index
    required property string kind
    required property string sectionLabel
    required property bool isExternal
    required property string projectId
    required property string projectName
    required property string projectIcon
    required property string projectColor
    required property var parentLabel
    required property string parentKind
    required property int count
    required property bool isFirstProject
    required property string bucketTitle
    required property string taskId
    required property string title
    required property var task
    required property var meta
    required property bool isInPipeline
    required property var latestUpdatePreview
    required property bool isExpanded
    required property bool isRenaming
    required property string newTaskHelp
    readonly property color tint: Theme.color.projectTint(projectColor)
    readonly property real topPadding: kind === "section" ? (index === 0 ? 0 : Theme.metrics.scaled(24) + 1)
                                     : kind === "project" ? (isFirstProject ? Theme.metrics.scaled(2) + 1 : Theme.metrics.scaled(16))
                                     : 0

    signal quickAddRequested(string projectId)
    signal contextMenuRequested(string taskId, Item item, point position)

    objectName: kind === "task" ? "statusUpdatesRow." + taskId
              : kind === "section" ? "statusUpdatesSection." + sectionLabel
              : kind + "." + projectId
    implicitHeight: topPadding + (content.item ? (content.item as Item).implicitHeight : 0)

    Loader {
        id: content
        y: row.topPadding
        width: row.width
        sourceComponent: row.kind === "section" ? sectionHeading
                       : row.kind === "project" ? projectBar
                       : row.kind === "bucket" ? bucketLabel
                       : taskCard
    }

    Component {
        id: sectionHeading
        MacProjectSectionHeading {
            title: row.sectionLabel
            count: row.count
            itemNoun: "task"
            isExternal: row.isExternal
        }
    }
    Component {
        id: projectBar
        MacProjectTitleBar {
            projectName: row.projectName
            projectIcon: row.projectIcon.length > 0 ? row.projectIcon : undefined
            projectColor: row.projectColor
            count: row.count
            itemNoun: "task"
            parentLabel: row.parentLabel
            parentKind: row.parentKind
            trailing: MacSectionAddButton {
                objectName: "statusUpdatesPage.newTaskIn." + row.projectId
                help: row.newTaskHelp
                onClicked: row.quickAddRequested(row.projectId)
            }
        }
    }
    Component {
        id: bucketLabel
        MacUpdatesBucketLabel {
            title: row.bucketTitle
            count: row.count
            accent: row.tint
        }
    }
    Component {
        id: taskCard
        MacTaskCard {
            accent: row.tint
            isExpanded: row.isExpanded
            topGap: 5
            header: row.isRenaming ? renameEditor : taskRow

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: (eventPoint) => row.contextMenuRequested(row.taskId, row, eventPoint.position)
            }
        }
    }
    Component {
        id: taskRow
        MacTaskListRow {
            objectName: "statusUpdatesRow.row"
            task: row.task
            meta: row.meta
            titleLineLimit: 2
            metaPlacement: "trailing"
            isInPipeline: row.isInPipeline
            isExpanded: row.isExpanded
            latestUpdatePreview: row.latestUpdatePreview
            onToggleCompleteRequested: row.page.toggleComplete(row.taskId)
            onTogglePriorityRequested: row.page.togglePriority(row.taskId)

            TapHandler {
                objectName: "statusUpdatesRow.tap"
                onTapped: row.page.toggleExpanded(row.taskId)
            }
        }
    }
    Component {
        id: renameEditor
        MacInlineTitleEditor {
            objectName: "statusUpdatesRow.renameEditor"
            title: row.title
            lineCeiling: 5
            onCommitted: (title) => row.page.commitRename(row.taskId, title)
            onCancelled: row.page.cancelRename()
        }
    }
}
