import QtQuick
import QtQuick.Controls
import Zelvor

// One task of the project page: its card with the row (or the in-place title editor while it is
// renamed), the detail panel while expanded, the tap that expands or picks it and its context menu.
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

    signal contextMenuRequested(string taskId, point position)

    objectName: "projectPage.task." + taskId
    accent: Theme.color.projectTint(page.projectColor)
    isSelected: isPicked
    isExpanded: rowExpanded
    topGap: 5
    header: root.isRenaming ? renameEditor : taskRow
    // The slot, and the detail panel in it, load by their file's address when a row is first
    // expanded: a project that is only listed does not load the panel's many files.
    detail: Component {
        Loader {
            id: slotLoader
            Component.onCompleted: setSource("MacExpandedTaskSlot.qml", {
                tasksModel: root.page.model,
                taskId: root.taskId,
                allowsAssignment: root.page.allowsAssignment
            })
            // A reused delegate may stay expanded for another task.
            Binding {
                target: slotLoader.item
                when: slotLoader.item !== null
                property: "taskId"
                value: root.taskId
            }
            Connections {
                target: slotLoader.item
                function onErrorReported(message) { root.page.showStatus(message, true) }
                function onStatusReported(message) { root.page.showStatus(message, false) }
            }
        }
    }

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
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onTapped: (eventPoint, button) => {
                    if (button === Qt.RightButton)
                        root.contextMenuRequested(root.taskId, eventPoint.position)
                    else
                        root.page.tapRow(root.taskId)
                }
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
