import QtQuick
import QtQuick.Controls
import Zelvor

// One task of the project page: its card with the row (or the in-place title editor while it is
// renamed) and the tap that expands or picks it.
MacTaskCard {
    id: root

    required property MacProjectView page
    required property string taskId
    required property var task
    required property string title
    required property var meta
    required property bool rowExpanded
    required property bool isPicked
    required property bool isRenaming
    required property bool isInPipeline
    required property var latestUpdatePreview

    objectName: "projectPage.task." + taskId
    accent: Theme.color.projectTint(page.projectColor)
    isSelected: isPicked
    isExpanded: false
    topGap: 5
    header: root.isRenaming ? renameEditor : taskRow

    Component {
        id: taskRow
        MacTaskListRow {
            task: root.task
            meta: root.meta
            selectionMode: root.page.isSelectMode
            isPicked: root.isPicked
            titleLineLimit: 2
            metaPlacement: "trailing"
            isInPipeline: root.isInPipeline
            isExpanded: root.rowExpanded
            latestUpdatePreview: root.latestUpdatePreview
            onToggleCompleteRequested: root.page.toggleCompleteOf(root.taskId)
            onTogglePriorityRequested: root.page.togglePriorityOf(root.taskId)
            onPickToggleRequested: root.page.tapRow(root.taskId)

            TapHandler {
                objectName: "projectPage.rowTap"
                onTapped: root.page.tapRow(root.taskId)
            }
        }
    }
    Component {
        id: renameEditor
        MacInlineTitleEditor {
            title: root.title
            lineCeiling: 5
            onCommitted: (title) => root.page.commitRename(root.taskId, title)
            onCancelled: root.page.cancelRename()
        }
    }
}
