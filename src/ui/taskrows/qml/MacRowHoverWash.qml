import QtQuick
import Zelvor

// The hover feedback behind a task card: the wash colour while the pointer is over the card in
// the active window and the wash is enabled, at once and without a fade. It only watches the
// pointer, so clicks, drags and scrolls reach whatever lies under it.
Rectangle {
    id: root

    property color hoverColor: Theme.color.withOpacity(Theme.color.textPrimary, 0.05)
    property bool isEnabled: true
    // Whether the pointer is over it, active window or not, for a card that follows the pointer.
    readonly property bool isPointerOver: pointer.hovered
    readonly property bool isInside: isPointerOver && Window.active

    color: isInside && isEnabled ? hoverColor : "transparent"

    HoverHandler {
        id: pointer
    }
}
