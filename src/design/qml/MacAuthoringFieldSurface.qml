import QtQuick
import Zelvor

// The authoring field's surface: the content padded on a rounded surface with a hairline
// border and a soft shadow, both stronger while `isFocused`. `radius` is passed scaled.
Item {
    id: root

    property bool isFocused: false
    property real radius: Theme.metrics.scaled(12)
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width + 2 * Theme.metrics.scaled(12)
    implicitHeight: holder.childrenRect.height + 2 * Theme.metrics.scaled(8)

    // The shadow: the surface's shape a point lower, blurred by a soft second ring.
    Rectangle {
        objectName: "authoringSurface.shadow"
        anchors.fill: parent
        anchors.leftMargin: -shadowRadius / 2
        anchors.rightMargin: -shadowRadius / 2
        anchors.topMargin: 1 - shadowRadius / 2
        anchors.bottomMargin: -1 - shadowRadius / 2
        readonly property real shadowRadius: root.isFocused ? Theme.metrics.scaled(4) : Theme.metrics.scaled(2)
        radius: root.radius + shadowRadius / 2
        color: Theme.color.withOpacity(Theme.color.textPrimary, root.isFocused ? 0.08 : 0.035)
        Behavior on color { MotionColorAnimation {} }
    }
    Rectangle {
        objectName: "authoringSurface.background"
        anchors.fill: parent
        radius: root.radius
        color: Theme.color.surface
        border.width: 1
        border.color: root.isFocused ? Theme.color.withOpacity(Theme.color.textPrimary, 0.28)
                                     : Theme.color.withOpacity(Theme.color.border, 0.8)
        Behavior on border.color { MotionColorAnimation {} }
    }
    Item {
        id: holder
        x: Theme.metrics.scaled(12)
        y: Theme.metrics.scaled(8)
        width: root.width - 2 * Theme.metrics.scaled(12)
        height: root.height - 2 * Theme.metrics.scaled(8)
    }
}
