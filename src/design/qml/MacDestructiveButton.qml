import QtQuick
import QtQuick.Controls
import Zelvor

// A destructive text button that asks first: a click opens the alert, and only its confirming
// button emits confirmed(). "Working…" while the page is busy, when clicks are refused.
AbstractButton {
    id: root

    property string title
    property string confirmTitle
    property string confirmMessage
    property string confirmVerb
    property bool isBusy: false
    property bool prominent: false
    readonly property alias isConfirming: flow.isConfirming

    signal confirmed()

    enabled: !isBusy
    padding: 0
    hoverEnabled: true
    background: null
    text: DesignText.destructiveButtonTitle(title, isBusy)
    Accessible.role: Accessible.Button
    Accessible.name: text
    onClicked: flow.request()

    contentItem: Text {
        objectName: "destructiveButton.label"
        text: root.text
        textFormat: Text.PlainText
        color: root.prominent ? Theme.color.destructive : Theme.color.textSecondary
        opacity: root.enabled ? 1 : 0.5
        font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
        font.weight: Font.Medium
    }

    DestructiveConfirmation {
        id: flow
        isBusy: root.isBusy
        onConfirmed: root.confirmed()
    }
    MacConfirmationAlert {
        flow: flow
        title: root.confirmTitle
        message: root.confirmMessage
        confirmVerb: root.confirmVerb
    }
}
