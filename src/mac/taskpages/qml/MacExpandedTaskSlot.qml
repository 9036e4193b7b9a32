import QtQuick
import Zelvor

// The place beneath an expanded task row where the task's detail panel goes. It is handed the
// page's model and the task's id; until the panel is in place it holds only a thin spacer.
Item {
    id: root

    required property var tasksModel
    required property string taskId
    property bool allowsAssignment
    property bool isPerformanceFixture

    // A failure the panel reports; the page shows it in its toast.
    signal errorReported(string message)

    objectName: "expandedTaskSlot"
    implicitHeight: Theme.metrics.scaled(8)
}
