import QtQuick
import Zelvor

// The place beneath an expanded task row where the task's detail panel goes. It is handed the
// page's model and the task's id, and passes the panel's messages on to the page.
Item {
    id: root

    required property QtObject tasksModel
    required property string taskId
    property bool allowsAssignment

    // A failure the panel reports; the page shows it in its toast.
    signal errorReported(string message)
    // An outcome the panel reports that is not a failure.
    signal statusReported(string message)

    objectName: "expandedTaskSlot"
    implicitHeight: panel.implicitHeight

    MacTaskDetailPanel {
        id: panel
        anchors.left: parent.left
        anchors.right: parent.right
        tasksModel: root.tasksModel
        taskId: root.taskId
        allowsAssignment: root.allowsAssignment
        onErrorReported: (message) => root.errorReported(message)
        onStatusReported: (message) => root.statusReported(message)
    }
}
