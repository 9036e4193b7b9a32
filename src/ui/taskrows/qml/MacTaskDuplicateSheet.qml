import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The modal sheet that asks for the copy's title before a task is duplicated. It is shown while
// the coordinator holds a task, starts with that task's title, runs the page's duplicate
// operation, and cannot be dismissed while the request is in flight.
Popup {
    id: root

    property MacTaskDuplicationCoordinator coordinator

    objectName: "duplicateSheet"
    modal: true
    MacCloseOnDestruction { popup: root }
    anchors.centerIn: Overlay.overlay
    width: 430
    padding: Theme.metrics.scaled(20)
    closePolicy: sheet.canDismiss ? Popup.CloseOnEscape : Popup.NoAutoClose
    onClosed: sheet.cancel()

    Connections {
        target: root.coordinator
        function onIsPresentedChanged() {
            if (root.coordinator.isPresented)
                root.open()
            else
                root.close()
        }
    }
    onOpened: field.forceActiveFocus()

    background: Rectangle {
        radius: Theme.metrics.scaled(12)
        color: Theme.color.popoverBackground
        border.width: 1
        border.color: Theme.color.border
    }

    MacTaskDuplicateSheetState {
        id: sheet
        coordinator: root.coordinator
        onReleaseFocus: field.focus = false
    }

    contentItem: ColumnLayout {
        spacing: Theme.metrics.scaled(16)

        ColumnLayout {
            spacing: Theme.metrics.scaled(4)
            Text {
                text: "Duplicate task"
                textFormat: Text.PlainText
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(20) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
            }
            Text {
                Layout.fillWidth: true
                text: "Keep this title or rename the duplicate before it is created."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(16) * Theme.pointsPerPixel
            }
        }
        MacTextField {
            id: field
            objectName: "duplicateSheet.title"
            Layout.fillWidth: true
            placeholderText: "Task title"
            text: sheet.title
            enabled: !sheet.createdBeforeSessionChanged
            onTextEdited: sheet.title = text
            onAccepted: sheet.submit()
            Accessible.name: "Duplicate task title"
        }
        Text {
            objectName: "duplicateSheet.error"
            visible: sheet.errorMessage.length > 0
            Layout.fillWidth: true
            text: sheet.errorMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.destructive
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            Accessible.name: sheet.errorAccessibilityLabel
        }
        RowLayout {
            Item { Layout.fillWidth: true }
            MacPushButton {
                objectName: "duplicateSheet.cancel"
                text: sheet.cancelButtonTitle
                enabled: sheet.canDismiss
                onClicked: sheet.cancel()
            }
            MacPushButton {
                objectName: "duplicateSheet.duplicate"
                visible: sheet.showsDuplicateButton
                text: sheet.duplicateButtonTitle
                enabled: sheet.canSubmit
                onClicked: sheet.submit()
            }
        }
    }
}
