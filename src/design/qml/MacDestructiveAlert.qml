import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// An alert that asks before something is destroyed: title, message, "Cancel" and the
// destructive button. Escape, "Cancel" and every other way of closing it that is not the
// destructive button report `cancelled`; Return presses nothing, so the destructive button is
// never chosen by accident. Buttons are named `objectName` + ".accept" and ".reject" unless the
// user names them otherwise.
Dialog {
    id: root

    property string message
    property string confirmVerb
    property string cancelText: "Cancel"
    property string acceptName: objectName + ".accept"
    property string rejectName: objectName + ".reject"
    signal confirmed()
    signal cancelled()

    // Whether the open alert was answered with a button; a close without one is a cancel.
    property bool answered: false

    function answer(accepted) {
        answered = true
        close()
        accepted ? confirmed() : cancelled()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    MacCloseOnDestruction { popup: root }
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: Theme.metrics.scaled(20)
    width: Math.min(Theme.metrics.scaled(360), parent ? parent.width - 2 * Theme.metrics.scaled(24) : Theme.metrics.scaled(360))
    onAboutToShow: answered = false
    onClosed: if (!answered) cancelled()

    background: Rectangle {
        color: Theme.color.popoverBackground
        radius: Theme.metrics.scaled(10)
        border.width: 1
        border.color: Theme.color.border
    }
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.25) }

    header: Text {
        objectName: root.objectName + ".title"
        topPadding: Theme.metrics.scaled(20)
        leftPadding: Theme.metrics.scaled(20)
        rightPadding: Theme.metrics.scaled(20)
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.color.textPrimary
        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    contentItem: ColumnLayout {
        spacing: Theme.metrics.scaled(16)
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.title

        Text {
            objectName: root.objectName + ".text"
            Layout.fillWidth: true
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.metrics.scaled(8)
            MacPushButton {
                objectName: root.rejectName
                text: root.cancelText
                onClicked: root.answer(false)
            }
            MacPushButton {
                id: confirmButton
                objectName: root.acceptName
                text: root.confirmVerb
                contentItem: Text {
                    text: confirmButton.text
                    textFormat: Text.PlainText
                    font: confirmButton.font
                    color: Theme.color.destructive
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: root.answer(true)
            }
        }
    }
}
