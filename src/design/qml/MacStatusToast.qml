import QtQuick
import Zelvor

// A one-message capsule a page lays over its bottom edge; the error style reports a failed
// change. It has no timer: it shows while the page keeps it, fading in and out with `shown` (with
// the standard motion where the page asks for it). A page that clears its message as it hides the
// toast sees the last message fade out rather than an empty capsule.
Item {
    id: root

    property string message
    property bool isError: false
    property bool shown: true
    property bool standardMotion: false
    readonly property string shownMessage: toastState.shownMessage

    MacStatusToastState {
        id: toastState
        message: root.message
    }

    implicitWidth: capsule.implicitWidth
    implicitHeight: capsule.implicitHeight + Theme.metrics.scaled(24)
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { MotionNumberAnimation { standard: root.standardMotion } }

    Accessible.role: Accessible.AlertMessage
    Accessible.name: shownMessage

    Rectangle {
        id: capsule
        objectName: "statusToast.capsule"
        width: Math.min(implicitWidth, root.width)
        height: label.height + 2 * Theme.metrics.scaled(8)
        anchors.horizontalCenter: parent.horizontalCenter
        implicitWidth: label.implicitWidth + 2 * Theme.metrics.scaled(16)
        implicitHeight: label.implicitHeight + 2 * Theme.metrics.scaled(8)
        radius: Theme.metrics.scaled(12)
        // A translucent material becomes a nearly opaque popover fill.
        color: Theme.color.withOpacity(Theme.color.popoverBackground, 0.96)
        border.width: 1
        border.color: Theme.color.border

        Text {
            id: label
            objectName: "statusToast.text"
            x: Theme.metrics.scaled(16)
            y: Theme.metrics.scaled(8)
            width: capsule.width - 2 * Theme.metrics.scaled(16)
            text: root.shownMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: root.isError ? Theme.color.destructive : Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            Accessible.ignored: true
        }
    }
}
