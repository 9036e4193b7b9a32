import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The milestones card's composer: the title, a due date or a completed date picked on the
// milestone calendar popover, then Cancel (Escape) or Add (Ctrl+Return). The draft lives in the
// composer; this view lays it out.
ColumnLayout {
    id: root

    required property MacMilestoneComposer composer

    spacing: Theme.metrics.scaled(4)

    // A text button with its symbol that hangs the calendar popover below itself.
    component DateButton: MacPressableButton {
        id: dateButton

        required property MacMilestoneDatePicker picker
        property string symbol
        property string label
        property bool isOpen: false

        help: label
        Accessible.name: label
        contentItem: Row {
            spacing: Theme.metrics.scaled(2)
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: dateButton.symbol
                size: Theme.metrics.scaled(9)
                color: Theme.color.textSecondary
            }
            Text {
                text: dateButton.label
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
        }
        MacMilestoneDatePopup {
            anchorItem: dateButton
            picker: dateButton.picker
            visible: dateButton.isOpen
        }
    }

    onVisibleChanged: if (visible) titleField.forceActiveFocus()

    TextArea {
        id: titleField
        objectName: "projectPage.milestoneComposer"
        Layout.fillWidth: true
        // Two lines at first, growing with the text up to six.
        Layout.minimumHeight: Theme.metrics.scaled(2 * 18) + topPadding + bottomPadding
        Layout.maximumHeight: Theme.metrics.scaled(6 * 18) + topPadding + bottomPadding
        placeholderText: "What happened, or what is next?"
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
        text: root.composer.draft
        onTextChanged: if (text !== root.composer.draft) root.composer.draft = text
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Escape) {
                root.composer.reset()
                event.accepted = true
            } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                       && (event.modifiers & Qt.ControlModifier)) {
                root.composer.submit()
                event.accepted = true
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.metrics.scaled(8)
        DateButton {
            objectName: "projectPage.milestoneComposerDueDate"
            visible: root.composer.showsDueDatePicker
            picker: root.composer.datePicker
            symbol: "calendar"
            label: root.composer.dueDateLabel
            isOpen: root.composer.isDueDateOpen
            onClicked: root.composer.openDueDate()
        }
        DateButton {
            objectName: "projectPage.milestoneComposerCompletedDate"
            visible: root.composer.showsCompletedDatePicker
            picker: root.composer.datePicker
            symbol: "checkmark.circle"
            label: root.composer.completedDateLabel
            isOpen: root.composer.isCompletedDateOpen
            onClicked: root.composer.openCompletedDate()
        }
        Item { Layout.fillWidth: true }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.metrics.scaled(8)
        Item { Layout.fillWidth: true }
        MacPushButton {
            objectName: "projectPage.milestoneComposerCancel"
            text: "Cancel"
            onClicked: root.composer.reset()
        }
        MacPushButton {
            objectName: "projectPage.milestoneComposerAdd"
            text: "Add"
            enabled: root.composer.canAdd
            onClicked: root.composer.submit()
        }
    }
}
