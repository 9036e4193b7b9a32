import QtQuick
import Zelvor

// The line a settings page shows after an action: a check and the confirmation in the success
// colour, or a triangle and the failure in the destructive colour. `status` is an object with
// `id`, `text` and `isError`, or null for none; every new status fades in anew.
Item {
    id: root

    property var status: null

    readonly property bool hasStatus: status !== undefined && status !== null
    readonly property bool isError: hasStatus && status.isError === true
    readonly property color tint: isError ? Theme.color.destructive : Theme.color.success

    width: parent ? parent.width : implicitWidth
    implicitWidth: hasStatus ? row.implicitWidth : 0
    implicitHeight: hasStatus ? row.implicitHeight : 0
    visible: hasStatus
    Accessible.role: Accessible.StaticText
    Accessible.name: hasStatus ? status.text : ""

    onStatusChanged: if (hasStatus) fadeIn.restart()

    NumberAnimation {
        id: fadeIn
        target: row
        property: "opacity"
        from: 0
        to: 1
        duration: MacMotion.quick.duration
        easing.type: MacMotion.quick.easingType
        easing.bezierCurve: MacMotion.quick.bezierCurve
    }

    Row {
        id: row
        width: root.width
        spacing: Theme.metrics.scaled(4)

        SymbolIcon {
            objectName: "settingsStatusLine.symbol"
            anchors.verticalCenter: parent.verticalCenter
            name: root.isError ? "exclamationmark.triangle.fill" : "checkmark.circle.fill"
            size: Theme.metrics.scaled(11)
            weight: Font.DemiBold
            color: root.tint
        }
        Text {
            objectName: "settingsStatusLine.text"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, root.width - x))
            text: root.hasStatus ? root.status.text : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: root.tint
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            Accessible.ignored: true
        }
    }
}
