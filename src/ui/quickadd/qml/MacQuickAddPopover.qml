import QtQuick
import QtQuick.Controls
import Zelvor

// A popover under the chip that opens it, kept inside the window, closed by a click outside or
// Escape.
Popup {
    id: popover

    property Item anchorItem

    parent: anchorItem
    y: anchorItem ? anchorItem.height + Theme.metrics.scaled(6) : 0
    x: 0
    padding: 0
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    margins: Theme.metrics.scaled(8)
    background: Rectangle {
        radius: Theme.metrics.scaled(10)
        color: Theme.color.popoverBackground
        border.color: Theme.color.border
        border.width: 1
    }
}
