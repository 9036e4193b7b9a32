import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// An application-modal alert: a title, an explanation and one or two answers.
Popup {
    id: alert

    property string title
    property string text
    property string acceptText: "OK"
    property string rejectText
    signal answered(bool accepted)

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    MacCloseOnDestruction { popup: alert }
    closePolicy: Popup.NoAutoClose
    width: Theme.metrics.scaled(340)
    padding: Theme.metrics.scaled(20)
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, Theme.isDark ? 0.4 : 0.2) }
    background: Rectangle {
        radius: Theme.metrics.scaled(12)
        color: Theme.color.popoverBackground
        border.color: Theme.color.border
        border.width: 1
    }
    contentItem: ColumnLayout {
        spacing: Theme.metrics.scaled(12)
        Accessible.role: Accessible.AlertMessage
        Accessible.name: alert.title

        Text {
            Layout.fillWidth: true
            text: alert.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
        }
        Text {
            objectName: alert.objectName + ".text"
            Layout.fillWidth: true
            text: alert.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.metrics.scaled(8)

            MacAlertButton {
                objectName: alert.objectName + ".reject"
                visible: alert.rejectText.length > 0
                text: alert.rejectText
                onClicked: alert.answered(false)
            }
            MacAlertButton {
                objectName: alert.objectName + ".accept"
                text: alert.acceptText
                prominent: true
                focus: true
                onClicked: alert.answered(true)
            }
        }
    }
}
