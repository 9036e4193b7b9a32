import QtQuick
import QtQuick.Controls
import Zelvor

// The tooltip of every control, declared inside the control it explains (not in a layout): it
// shows `text` over that control after the usual delay while `shown`. The text is drawn as
// plain text, so names and file names from other people show literally and markup in them never
// loads what it names (the stock tooltip formats its text automatically). The popup is made on
// the first hover and kept, so rows that repeat a control pay nothing until one is pointed at.
Loader {
    id: root

    property string text
    property bool shown: false
    property int delay: 600
    // The popup once made, for tests and assistive technology.
    readonly property ToolTip popup: item as ToolTip

    readonly property bool wanted: shown && text.length > 0

    active: false
    onWantedChanged: if (wanted) active = true
    Component.onCompleted: if (wanted) active = true

    sourceComponent: ToolTip {
        id: tip

        objectName: "toolTip"
        parent: root.parent
        visible: root.wanted
        text: root.text
        delay: root.delay
        font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        padding: Theme.metrics.scaled(6)

        contentItem: Text {
            objectName: "toolTipText"
            text: tip.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: tip.font
            color: Theme.color.textPrimary
        }
        background: Rectangle {
            color: Theme.color.popoverBackground
            border.color: Theme.color.border
            border.width: 1
            radius: Theme.metrics.scaled(4)
        }
    }
}
