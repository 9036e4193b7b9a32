import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Zelvor

// A popover beside the item that opens it: under it, or above it when the window has more room
// there, kept inside the window, with a drawn arrow on the edge that faces the anchor pointing at
// the anchor's centre. A click outside or Escape closes it. `contentPadding` pads the content on
// every side; the arrow's room comes on top of it. Set the width, not the height: the height
// follows the content.
Popup {
    id: popover

    property Item anchorItem
    property real contentPadding: 0
    readonly property real arrowSize: Theme.metrics.scaled(7)
    readonly property real cornerRadius: Theme.metrics.scaled(10)
    readonly property bool opensAbove: placer.opensAbove
    readonly property real arrowX: placer.arrowX
    // The window's root item, found when the popover opens.
    property Item sceneRoot: null

    parent: anchorItem
    x: placer.popoverX
    y: placer.popoverY
    padding: contentPadding
    topPadding: contentPadding + (opensAbove ? 0 : arrowSize)
    bottomPadding: contentPadding + (opensAbove ? arrowSize : 0)
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: measureAnchor()

    function measureAnchor() {
        if (!anchorItem)
            return
        let root = anchorItem
        while (root.parent)
            root = root.parent
        sceneRoot = root
        placer.anchorRect = anchorItem.mapToItem(null, 0, 0, anchorItem.width, anchorItem.height)
    }

    // A resized window moves the anchor: measure it again.
    Connections {
        target: popover.sceneRoot
        enabled: popover.visible
        function onWidthChanged() { popover.measureAnchor() }
        function onHeightChanged() { popover.measureAnchor() }
    }

    MacPopoverPlacer {
        id: placer
        // The arrow's room counts once whichever edge it takes, so the side never feeds back.
        popoverSize: Qt.size(popover.width,
                             popover.implicitContentHeight + 2 * popover.contentPadding + popover.arrowSize)
        windowSize: popover.sceneRoot ? Qt.size(popover.sceneRoot.width, popover.sceneRoot.height) : Qt.size(0, 0)
        margin: Theme.metrics.scaled(8)
        gap: Theme.metrics.scaled(2)
        arrowInset: popover.cornerRadius + popover.arrowSize
    }

    // The card and its arrow as one outline, drawn for an arrow on top and mirrored for one below.
    background: Shape {
        id: outline

        objectName: "arrowPopover.outline"
        readonly property real leftEdge: 0.5
        readonly property real rightEdge: width - 0.5
        readonly property real topEdge: popover.arrowSize + 0.5
        readonly property real bottomEdge: height - 0.5
        readonly property real radius: popover.cornerRadius
        readonly property real tip: popover.arrowX

        layer.enabled: true
        layer.samples: 4
        transform: Scale {
            origin.y: outline.height / 2
            yScale: popover.opensAbove ? -1 : 1
        }

        ShapePath {
            fillColor: Theme.color.popoverBackground
            strokeColor: Theme.color.border
            strokeWidth: 1
            joinStyle: ShapePath.RoundJoin
            startX: outline.leftEdge + outline.radius
            startY: outline.topEdge
            PathLine { x: outline.tip - popover.arrowSize; y: outline.topEdge }
            PathLine { x: outline.tip; y: 0.5 }
            PathLine { x: outline.tip + popover.arrowSize; y: outline.topEdge }
            PathLine { x: outline.rightEdge - outline.radius; y: outline.topEdge }
            PathArc { x: outline.rightEdge; y: outline.topEdge + outline.radius; radiusX: outline.radius; radiusY: outline.radius }
            PathLine { x: outline.rightEdge; y: outline.bottomEdge - outline.radius }
            PathArc { x: outline.rightEdge - outline.radius; y: outline.bottomEdge; radiusX: outline.radius; radiusY: outline.radius }
            PathLine { x: outline.leftEdge + outline.radius; y: outline.bottomEdge }
            PathArc { x: outline.leftEdge; y: outline.bottomEdge - outline.radius; radiusX: outline.radius; radiusY: outline.radius }
            PathLine { x: outline.leftEdge; y: outline.topEdge + outline.radius }
            PathArc { x: outline.leftEdge + outline.radius; y: outline.topEdge; radiusX: outline.radius; radiusY: outline.radius }
        }
    }
}
