import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// One card of a lane: its leading control (the working bolt, the place badge or the pool's add
// button), the task's row, and, while expanded, the presence section over the task's detail
// panel. A click on the row expands or collapses it; the right button opens its actions.
// Everything it shows and does is the page's.
MacTaskCard {
    id: root

    required property MacPipelineView page
    required property string personId
    required property string taskId
    required property string slot
    required property string title
    required property var task
    required property var meta
    required property var projectColor
    required property int place
    required property bool hasWorkingAction
    required property bool workingIsActive
    required property string workingActionLabel
    required property string pipelineActionLabel
    required property bool isRenaming
    property bool showsUpdates: true

    readonly property MacPipelineToggleController expansion:
        page.expansionController(personId, taskId) as MacPipelineToggleController
    readonly property bool open: expansion !== null && expansion.isOpen

    objectName: "pipelinePage.card." + slot + "." + taskId
    accent: Theme.color.projectTint(projectColor)
    accentPresentation: "subduedAtRest"
    isExpanded: open
    header: isRenaming ? renameEditor : cardHeader
    detail: Component {
        Column {
            MacPipelinePresenceSection {
                width: parent.width
                page: root.page
                taskId: root.taskId
            }
            MacTaskDetailPanel {
                width: parent.width
                tasksModel: root.page.tasksModel
                taskId: root.taskId
                allowsAssignment: true
                onErrorReported: (message) => root.page.showStatus(message, true)
                onStatusReported: (message) => root.page.showStatus(message, false)
            }
        }
    }

    Component {
        id: cardHeader
        RowLayout {
            spacing: 0
            Item {
                Layout.leftMargin: Theme.metrics.scaled(8)
                Layout.preferredWidth: Theme.metrics.scaled(20)
                Layout.preferredHeight: Theme.metrics.scaled(20)
                Layout.alignment: Qt.AlignVCenter
                SymbolIcon {
                    anchors.centerIn: parent
                    visible: root.slot === "working"
                    name: "bolt.fill"
                    size: Theme.metrics.scaled(10)
                    weight: Font.DemiBold
                    color: Theme.color.accent
                }
                MacPipelinePlaceBadge {
                    anchors.centerIn: parent
                    visible: root.slot === "upNext" || root.slot === "reordering"
                    place: root.place
                    isActive: root.open
                }
                MacSectionAddButton {
                    objectName: "pipelinePage.poolAdd." + root.taskId
                    anchors.centerIn: parent
                    visible: root.slot === "pool" && root.pipelineActionLabel.length > 0
                    help: root.pipelineActionLabel
                    onClicked: root.page.addToPipeline(root.personId, root.taskId)
                }
            }
            MacTaskListRow {
                id: cardRow
                objectName: "pipelinePage.cardRow." + root.slot + "." + root.taskId
                Layout.fillWidth: true
                task: root.task
                meta: root.meta
                showsProject: true
                metaPlacement: "bottom"
                isExpanded: root.open
                latestUpdatePreview: undefined
                onToggleCompleteRequested: root.page.toggleCardCompleted(root.taskId)
                onTogglePriorityRequested: root.page.toggleCardPriority(root.taskId)

                TapHandler {
                    objectName: "pipelinePage.cardTap"
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onTapped: (eventPoint, button) => {
                        if (button === Qt.RightButton)
                            root.page.requestCardMenu(root.personId, root.taskId, cardRow, eventPoint.position)
                        else
                            root.page.toggleCardExpansion(root.personId, root.taskId)
                    }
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
