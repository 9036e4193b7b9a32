import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The small sheet in which a name is typed: a title, a note, one field, Cancel and the confirm
// button, which stays disabled while the name is blank. Its texts, draft and rules live in
// `form` (MacNameSheetState).
MacSheet {
    id: sheet

    required property MacNameSheetState form

    visible: form.isPresented
    width: Theme.metrics.scaled(320)
    padding: Theme.metrics.scaled(20)
    background: Rectangle {
        radius: Theme.metrics.scaled(12)
        color: Theme.color.popoverBackground
        border.color: Theme.color.border
        border.width: 1
    }
    onOpened: field.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: Theme.metrics.scaled(12)

        Text {
            Layout.fillWidth: true
            text: sheet.form.title
            textFormat: Text.PlainText
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(16) * Theme.pointsPerPixel
            font.weight: Font.Medium
        }
        Text {
            Layout.fillWidth: true
            text: sheet.form.note
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        }
        MacTextField {
            id: field

            objectName: "nameSheetField"
            Layout.fillWidth: true
            placeholderText: sheet.form.placeholder
            text: sheet.form.name
            onTextChanged: if (text !== sheet.form.name) sheet.form.name = text
            onAccepted: sheet.form.confirm()
            Keys.onEscapePressed: sheet.form.cancel()
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(8)

            Item { Layout.fillWidth: true }
            MacAlertButton {
                objectName: "nameSheetCancel"
                text: "Cancel"
                onClicked: sheet.form.cancel()
            }
            MacAlertButton {
                objectName: "nameSheetConfirm"
                text: sheet.form.confirmTitle
                prominent: true
                enabled: sheet.form.canConfirm
                onClicked: sheet.form.confirm()
            }
        }
    }
}
