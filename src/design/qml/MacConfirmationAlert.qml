import QtQuick
import Zelvor

// The alert of the destructive buttons: title, message, the destructive confirming button and
// "Cancel". Shown while the flow is confirming; any way of closing it dismisses the flow.
MacDestructiveAlert {
    required property DestructiveConfirmation flow

    objectName: "confirmationAlert"
    acceptName: "confirmationAlert.confirm"
    rejectName: "confirmationAlert.cancel"
    visible: flow.isConfirming
    onConfirmed: flow.confirm()
    onCancelled: flow.dismiss()
}
