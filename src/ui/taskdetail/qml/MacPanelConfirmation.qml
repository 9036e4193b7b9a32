import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The panel's confirmation of a deletion: shown while its owner has one pending; "Cancel", Escape
// or any other dismissal clears it, the destructive button confirms it.
Dialog {
    id: root

    property bool shown: false
    property string message
    property string confirmVerb: "Delete"
    signal confirmed()
    signal dismissed()

    property bool confirming: false

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    MacCloseOnDestruction { popup: root }
    // Opened and closed from the owner's state: a bound `visible` would be cut by close().
    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown) open()
    closePolicy: Popup.CloseOnEscape
    padding: Theme.metrics.scaled(20)
    width: Math.min(Theme.metrics.scaled(360), parent ? parent.width - 2 * Theme.metrics.scaled(24) : Theme.metrics.scaled(360))
    onClosed: {
        if (confirming)
            confirmed()
        else if (shown)
            dismissed()
        confirming = false
    }

    background: Rectangle {
        color: Theme.color.popoverBackground
        radius: Theme.metrics.scaled(10)
        border.width: 1
        border.color: Theme.color.border
    }
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.25) }

    header: Text {
        objectName: "panelConfirmation.title"
        topPadding: Theme.metrics.scaled(20)
        leftPadding: Theme.metrics.scaled(20)
        rightPadding: Theme.metrics.scaled(20)
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.color.textPrimary
        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
    }

    contentItem: ColumnLayout {
        spacing: Theme.metrics.scaled(16)
        Text {
            objectName: "panelConfirmation.message"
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
                objectName: "panelConfirmation.cancel"
                text: "Cancel"
                onClicked: root.close()
            }
            MacPushButton {
                id: confirmButton
                objectName: "panelConfirmation.confirm"
                text: root.confirmVerb
                contentItem: Text {
                    text: confirmButton.text
                    textFormat: Text.PlainText
                    font: confirmButton.font
                    color: Theme.color.destructive
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: { root.confirming = true; root.close() }
            }
        }
    }
}
