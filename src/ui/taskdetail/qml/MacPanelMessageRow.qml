import QtQuick
import QtQuick.Layouts
import Zelvor

// A red message row of the panel with one small button: a failed load with "Try Again", or an
// error banner with "Dismiss".
Item {
    id: root

    property string message
    property string buttonTitle
    property bool hasRule: false
    signal buttonClicked()

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.scaled(8)
    Accessible.name: message

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.scaled(20)
        anchors.rightMargin: Theme.metrics.scaled(20)
        spacing: Theme.metrics.scaled(8)
        SymbolIcon { name: "exclamationmark.triangle"; size: Theme.metrics.scaled(11); color: Theme.color.destructive }
        Text {
            objectName: "panelMessageRow.text"
            Layout.fillWidth: true
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            color: Theme.color.destructive
        }
        MacPushButton {
            objectName: "panelMessageRow.button"
            text: root.buttonTitle
            onClicked: root.buttonClicked()
        }
    }
    MacBottomHairline { visible: root.hasRule }
}
