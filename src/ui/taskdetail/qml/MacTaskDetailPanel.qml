import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The detail panel beneath an expanded task: subtasks, notes, links, due date and repeat,
// assignees, attachments, and status updates with the task's activity. The page hands it its
// task model and the task's id; the panel's messages go back through errorReported.
Item {
    id: root

    required property QtObject tasksModel
    required property string taskId
    property bool allowsAssignment: true
    signal errorReported(string message)
    signal statusReported(string message)

    objectName: "taskDetailPanel"
    implicitHeight: column.implicitHeight
    implicitWidth: Theme.metrics.scaled(480)

    MacTaskDetailPanelController {
        id: panelController
        tasksModel: root.tasksModel
        taskId: root.taskId
        onErrorReported: (message) => root.errorReported(message)
        onStatusReported: (message) => root.statusReported(message)
        onViewModelChanged: if (viewModel) panelController.panelShown()
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0
        visible: panelController.viewModel !== null

        MacPanelItemSection { controller: panelController; kind: "subtask" }
        MacPanelItemSection { controller: panelController; kind: "note" }
        MacPanelItemSection { controller: panelController; kind: "link" }
        MacSectionBand {
            objectName: "panelSection.dueDate"
            Layout.fillWidth: true
            accent: Theme.sectionAccent.schedule
            symbol: "calendar"
            title: "Due date"
            trailing: MacPanelDueDateRow { controller: panelController }
        }
        Loader {
            Layout.fillWidth: true
            active: root.allowsAssignment
            visible: active
            sourceComponent: MacPanelAssigneesSection { controller: panelController }
        }
        MacTaskAttachmentsSection { viewModel: panelController.viewModel }
        MacPanelUpdatesSection { controller: panelController }
    }

    MacPanelConfirmation {
        objectName: "panelDeletionConfirmation"
        shown: panelController.hasPendingDeletion
        title: panelController.deletionTitle
        message: panelController.deletionMessage
        confirmVerb: "Delete"
        onConfirmed: panelController.confirmDeletion()
        onDismissed: panelController.dismissDeletion()
    }
}
