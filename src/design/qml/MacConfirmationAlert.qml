import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The alert of the destructive buttons: title, message, the destructive confirming button and
// "Cancel". Shown while the flow is confirming; any way of closing it dismisses the flow.
Dialog {
    id: root

    required property DestructiveConfirmation flow
    property string message
    property string confirmVerb

    function scaled(base) { return Theme.metrics.scaled(base) }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    visible: flow.isConfirming
    closePolicy: Popup.CloseOnEscape
    padding: scaled(20)
    width: Math.min(scaled(360), parent ? parent.width - 2 * scaled(24) : scaled(360))
    onClosed: flow.dismiss()

    background: Rectangle {
        color: Theme.color.popoverBackground
        radius: root.scaled(10)
        border.width: 1
        border.color: Theme.color.border
    }
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.25) }

    header: Text {
        objectName: "confirmationAlert.title"
        topPadding: root.scaled(20)
        leftPadding: root.scaled(20)
        rightPadding: root.scaled(20)
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.color.textPrimary
        font.pointSize: root.scaled(14) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    contentItem: ColumnLayout {
        spacing: root.scaled(16)
        Text {
            objectName: "confirmationAlert.message"
            Layout.fillWidth: true
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textSecondary
            font.pointSize: root.scaled(13) * Theme.pointsPerPixel
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: root.scaled(8)
            MacPushButton {
                objectName: "confirmationAlert.cancel"
                text: qsTr("Cancel")
                onClicked: root.flow.dismiss()
            }
            MacPushButton {
                id: confirmButton
                objectName: "confirmationAlert.confirm"
                text: root.confirmVerb
                contentItem: Text {
                    text: confirmButton.text
                    textFormat: Text.PlainText
                    font: confirmButton.font
                    color: Theme.color.destructive
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: root.flow.confirm()
            }
        }
    }
}
