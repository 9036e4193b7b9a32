import QtQuick
import Zelvor

// The grip of a card in reorder mode: dragging it moves the card, Up and Down move it one place
// while it has focus, and assistive technology gets increase and decrease actions. It reports the
// pointer's position down the lane's content; the page decides the order.
Item {
    id: root

    property string taskTitle
    property string label
    property string tooltip
    // The lane list's content, in which positions are measured.
    property Item measureIn

    signal dragMoved(real y)
    signal dragEnded(real y)
    signal moveEarlier()
    signal moveLater()

    readonly property bool dragging: drag.active

    implicitWidth: Theme.metrics.scaled(32)
    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: label
    Accessible.description: "Drag or use the up and down arrows to change this task's place"
    Accessible.onIncreaseAction: root.moveLater()
    Accessible.onDecreaseAction: root.moveEarlier()
    Keys.onUpPressed: root.moveEarlier()
    Keys.onDownPressed: root.moveLater()

    function pointerY() {
        return root.mapToItem(root.measureIn, drag.centroid.position).y
    }

    MacPipelineReorderHandleChrome { anchors.fill: parent }
    Rectangle {
        objectName: "pipelinePage.gripFocus"
        anchors.fill: parent
        anchors.margins: 1
        visible: root.activeFocus
        color: "transparent"
        border.width: 2
        border.color: Theme.color.focusRing
        radius: Theme.metrics.scaled(3)
    }

    DragHandler {
        id: drag
        target: null
        dragThreshold: Theme.metrics.scaled(2)
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        onCentroidChanged: if (active && root.measureIn) root.dragMoved(root.pointerY())
        onActiveChanged: if (!active && root.measureIn) root.dragEnded(root.pointerY())
    }
    HoverHandler { id: hover; cursorShape: Qt.OpenHandCursor }
    MacToolTip { text: root.tooltip; shown: hover.hovered && !drag.active }
}
