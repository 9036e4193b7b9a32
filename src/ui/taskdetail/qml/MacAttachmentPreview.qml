import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The in-app preview of an attachment's private copy: an image or plain text as the file's
// content proved it to be; any other allowed type offers the desktop's default application, on a
// click only. Closing it removes the copy.
Popup {
    id: root

    required property MacTaskAttachmentsCard card

    objectName: "attachmentPreview"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    MacCloseOnDestruction { popup: root }
    // Opened and closed from the card's state: a bound `visible` would be cut by close().
    readonly property bool wanted: card.previewKind.length > 0
    onWantedChanged: wanted ? open() : close()
    width: parent ? Math.min(parent.width - Theme.metrics.scaled(80), Theme.metrics.scaled(720)) : Theme.metrics.scaled(720)
    height: parent ? Math.min(parent.height - Theme.metrics.scaled(80), Theme.metrics.scaled(560)) : Theme.metrics.scaled(560)
    padding: Theme.metrics.scaled(16)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: card.closePreview()

    background: Rectangle {
        color: Theme.color.popoverBackground
        radius: Theme.metrics.scaled(10)
        border.width: 1
        border.color: Theme.color.border
    }
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.35) }

    contentItem: ColumnLayout {
        spacing: Theme.metrics.scaled(12)
        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "attachmentPreview.name"
                Layout.fillWidth: true
                text: root.card.previewName
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
                color: Theme.color.textPrimary
            }
            MacPushButton {
                objectName: "attachmentPreview.close"
                text: "Close"
                onClicked: root.close()
            }
        }
        Image {
            objectName: "attachmentPreview.image"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.card.previewKind === "image"
            source: visible ? root.card.previewUrl : ""
            asynchronous: true
            fillMode: Image.PreserveAspectFit
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.card.previewKind === "text"
            TextArea {
                objectName: "attachmentPreview.text"
                readOnly: true
                text: root.card.previewText
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                color: Theme.color.textPrimary
                font.family: "monospace"
                background: null
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.card.previewKind === "external" || root.card.previewKind === "none"
            spacing: Theme.metrics.scaled(12)
            Text {
                Layout.fillWidth: true
                text: MacTaskDetailTexts.previewUnavailableMessage(root.card.previewKind)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
            }
            MacPushButton {
                objectName: "attachmentPreview.openExternally"
                visible: root.card.previewKind === "external"
                text: "Open with Default Application"
                onClicked: root.card.openPreviewExternally()
            }
            Item { Layout.fillHeight: true }
        }
    }
}
