import QtQuick
import QtQuick.Controls
import QtTest
import Zelvor

TestCase {
    id: testCase
    name: "DestructiveButtons"
    width: 600
    height: 400
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }

    Component {
        id: textButton
        MacDestructiveButton {
            title: "Sign Out"
            confirmTitle: "Sign out?"
            confirmMessage: "You can sign in again later."
            confirmVerb: "Sign Out"
            property int actions: 0
            onConfirmed: actions += 1
        }
    }
    Component {
        id: iconButton
        MacDestructiveIconButton {
            help: "Remove Mia"
            confirmTitle: "Remove Mia?"
            confirmMessage: "Mia loses access to the workspace."
            confirmVerb: "Remove"
            property int actions: 0
            onConfirmed: actions += 1
        }
    }

    // The named control of the alert that is open (closed alerts of other buttons linger).
    function alertButton(name) {
        function search(item) {
            for (let index = 0; index < item.children.length; ++index) {
                const child = item.children[index]
                if (!child.visible)
                    continue
                if (child.objectName === name)
                    return child
                const found = search(child)
                if (found)
                    return found
            }
            return null
        }
        return search(Overlay.overlay)
    }

    function test_aClickOnlyAsksAndTheConfirmingButtonActsOnce() {
        for (const component of [textButton, iconButton]) {
            const button = createTemporaryObject(component, testCase)
            mouseClick(button)
            compare(button.actions, 0)
            verify(button.isConfirming)
            tryVerify(() => alertButton("confirmationAlert.confirm") !== null)
            mouseClick(alertButton("confirmationAlert.confirm"))
            compare(button.actions, 1)
            verify(!button.isConfirming)
        }
    }

    function test_cancelAndEscapeCloseWithoutTheAction() {
        const button = createTemporaryObject(textButton, testCase)
        mouseClick(button)
        tryVerify(() => alertButton("confirmationAlert.cancel") !== null)
        const cancel = alertButton("confirmationAlert.cancel")
        compare(cancel.text, "Cancel")
        mouseClick(cancel)
        verify(!button.isConfirming)
        mouseClick(button)
        verify(button.isConfirming)
        tryVerify(() => alertButton("confirmationAlert.cancel") !== null)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !button.isConfirming)
        compare(button.actions, 0)
    }

    // The destructive button is never the default: Return and Enter choose nothing.
    function test_returnNeverConfirms() {
        const button = createTemporaryObject(textButton, testCase)
        mouseClick(button)
        tryVerify(() => alertButton("confirmationAlert.confirm") !== null)
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Enter)
        verify(button.isConfirming)
        compare(button.actions, 0)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !button.isConfirming)
        compare(button.actions, 0)
    }

    function test_busyButtonsRefuseClicks() {
        const text = createTemporaryObject(textButton, testCase, {isBusy: true})
        compare(text.text, "Working\u2026")
        mouseClick(text)
        verify(!text.isConfirming)
        const icon = createTemporaryObject(iconButton, testCase, {isBusy: true, x: 200})
        verify(findChild(icon, "destructiveIconButton.spinner").visible)
        verify(!findChild(icon, "destructiveIconButton.trash").visible)
        mouseClick(icon)
        verify(!icon.isConfirming)
    }

    function test_labelsAndMetrics() {
        Theme.interfaceScale = 1.15
        const text = createTemporaryObject(textButton, testCase)
        verify(Qt.colorEqual(findChild(text, "destructiveButton.label").color, Theme.color.textSecondary))
        text.prominent = true
        verify(Qt.colorEqual(findChild(text, "destructiveButton.label").color, Theme.color.destructive))
        compare(findChild(text, "destructiveButton.label").font.pointSize, 15 * Theme.pointsPerPixel)
        const icon = createTemporaryObject(iconButton, testCase, {x: 200})
        compare(icon.width, 27.5)
        compare(findChild(icon, "destructiveIconButton.trash").size, 14)
        compare(icon.Accessible.description, "Remove Mia")
        mouseMove(icon, 5, 5)
        tryVerify(() => Qt.colorEqual(findChild(icon, "destructiveIconButton.trash").color, Theme.color.destructive))
    }
}
