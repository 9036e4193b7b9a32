import QtQuick
import QtQuick.Controls
import Zelvor

// The capsule both project pills share: the content at its natural width (`contentWidth`) up to
// `maximumWidth`, padded, on a faint fill with a hairline outline, with the full text as
// tooltip. `availableWidth` is what the content may take when a row squeezes the pill.
Rectangle {
    id: root

    property real maximumWidth: 160
    property real contentWidth: 0
    property real contentHeight: 0
    property string tooltip
    readonly property real availableWidth: Math.max(0, Math.min(contentWidth, maximumWidth, width - 2 * Theme.metrics.scaled(8)))
    default property alias content: holder.data

    implicitWidth: Math.min(contentWidth, maximumWidth) + 2 * Theme.metrics.scaled(8)
    implicitHeight: contentHeight + 2 * Theme.metrics.scaled(3)
    radius: height / 2
    color: Theme.color.withOpacity(Theme.color.subtleFill, 0.8)
    border.width: 1
    border.color: Theme.color.border

    Item {
        id: holder
        x: Theme.metrics.scaled(8)
        y: Theme.metrics.scaled(3)
        width: root.availableWidth
        height: root.height - 2 * Theme.metrics.scaled(3)
    }

    HoverHandler { id: hover }
    MacToolTip {
        text: root.tooltip
        shown: hover.hovered
    }
}
