import QtQuick
import QtQuick.Controls
import Zelvor

// The capsule both project pills share: the content at its natural width up to `maximumWidth`,
// padded, on a faint fill with a hairline outline, with the full text as tooltip.
Rectangle {
    id: root

    property real maximumWidth: 160
    property string tooltip
    default property alias content: holder.data

    function scaled(base) { return Theme.metrics.scaled(base) }

    implicitWidth: Math.min(holder.childrenRect.width, maximumWidth) + 2 * scaled(8)
    implicitHeight: holder.childrenRect.height + 2 * scaled(3)
    radius: height / 2
    color: Theme.color.withOpacity(Theme.color.subtleFill, 0.8)
    border.width: 1
    border.color: Theme.color.border

    Item {
        id: holder
        x: root.scaled(8)
        y: root.scaled(3)
        width: root.width - 2 * root.scaled(8)
        height: root.height - 2 * root.scaled(3)
    }

    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && tooltip.length > 0
    ToolTip.text: tooltip
    ToolTip.delay: 600
}
