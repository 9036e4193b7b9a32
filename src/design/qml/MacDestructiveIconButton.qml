import QtQuick
import QtQuick.Controls
import Zelvor

// A small trash-can button that asks first: a click opens the alert, and only its confirming
// button emits confirmed(). A spinner while the page is busy, when clicks are refused.
MacPressableButton {
    id: root

    property string confirmTitle
    property string confirmMessage
    property string confirmVerb
    property bool isBusy: false
    readonly property alias isConfirming: flow.isConfirming
    property bool alertWanted: false

    signal confirmed()

    enabled: !isBusy
    Accessible.name: help
    onClicked: flow.request()

    contentItem: Item {
        implicitWidth: Theme.metrics.scaled(24)
        implicitHeight: Theme.metrics.scaled(24)

        SymbolIcon {
            objectName: "destructiveIconButton.trash"
            anchors.centerIn: parent
            visible: !root.isBusy
            name: "trash"
            size: Theme.metrics.scaled(12)
            weight: Font.Medium
            color: root.hovered ? Theme.color.destructive : Theme.color.textSecondary
            Behavior on color { MotionColorAnimation {} }
        }
        BusyIndicator {
            objectName: "destructiveIconButton.spinner"
            anchors.centerIn: parent
            visible: root.isBusy
            running: root.isBusy
            width: Theme.metrics.scaled(16)
            height: Theme.metrics.scaled(16)
            padding: 0
        }
    }

    DestructiveConfirmation {
        id: flow
        isBusy: root.isBusy
        onConfirmed: root.confirmed()
        onIsConfirmingChanged: if (isConfirming) root.alertWanted = true
    }
    // A list can hold many of these buttons: its alert is made when first asked for, then kept.
    Loader {
        active: root.alertWanted
        sourceComponent: MacConfirmationAlert {
            flow: flow
            title: root.confirmTitle
            message: root.confirmMessage
            confirmVerb: root.confirmVerb
        }
    }
}
