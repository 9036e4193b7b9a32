import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The note popover: a text area written to the draft as it is typed (Return makes a new line),
// with Clear and Done.
MacArrowPopover {
    id: editor

    required property MacQuickAddView view

    objectName: "quickAddNoteEditor"
    width: Theme.metrics.scaled(300)
    contentPadding: Theme.metrics.scaled(12)
    onOpened: area.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: Theme.metrics.scaled(8)

        TextArea {
            id: area

            objectName: "quickAddNoteText"
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.metrics.scaled(132)
            text: editor.view.notes
            placeholderText: "Anything worth saying about this task"
            wrapMode: TextEdit.Wrap
            color: Theme.color.textPrimary
            placeholderTextColor: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
            font.weight: Font.Medium
            Accessible.name: "Note"
            onTextChanged: if (text !== editor.view.notes) editor.view.setNotes(text)
            background: Rectangle {
                radius: Theme.metrics.scaled(8)
                color: Theme.color.withOpacity(Theme.color.subtleFill, 0.25)
                border.width: 1
                border.color: area.activeFocus ? Theme.color.withOpacity(Theme.color.accent, 0.5) : Theme.color.border
            }
        }
        RowLayout {
            spacing: Theme.metrics.scaled(8)

            Text {
                text: "Return makes a new line"
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
            }
            Item { Layout.fillWidth: true }
            MacPushButton {
                text: "Clear"
                enabled: editor.view.noteSet
                onClicked: editor.view.clearNotes()
            }
            MacPushButton {
                text: "Done"
                onClicked: editor.close()
            }
        }
    }
}
