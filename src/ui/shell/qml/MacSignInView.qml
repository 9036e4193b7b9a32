import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The sign-in sheet's content: a card with e-mail and password. Return in the e-mail field
// moves to the password; Return in the password field signs in. What it shows and sends comes
// from MacApp.signInForm.
Rectangle {
    id: view

    property bool active: false
    readonly property MacSignInForm form: MacApp.signInForm

    color: Theme.color.pageBackground
    onActiveChanged: if (active) emailField.forceActiveFocus()

    Connections {
        target: view.form
        function onPasswordFocusRequested() { passwordField.forceActiveFocus() }
    }

    // The card's shadow, drawn by hand: black at 8 %, 18 blur, 6 down.
    Rectangle {
        x: card.x
        y: card.y + 6
        width: card.width
        height: card.height
        radius: card.radius
        color: Qt.rgba(0, 0, 0, 0.08)
        opacity: 0.9
    }

    Rectangle {
        id: card

        anchors.centerIn: parent
        width: Theme.metrics.scaled(320)
        height: column.implicitHeight + 2 * Theme.metrics.scaled(32)
        radius: Theme.metrics.scaled(16)
        color: Theme.color.surface
        border.color: Theme.color.border
        border.width: 1

        ColumnLayout {
            id: column

            anchors.fill: parent
            anchors.margins: Theme.metrics.scaled(32)
            spacing: Theme.metrics.scaled(24)

            ColumnLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Theme.metrics.scaled(4)

                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Zelvor"
                    textFormat: Text.PlainText
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(28) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Sign in to your workspace"
                    textFormat: Text.PlainText
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(12)

                MacTextField {
                    id: emailField

                    objectName: "signInEmailField"
                    Layout.fillWidth: true
                    placeholderText: "Email"
                    text: view.form.email
                    enabled: !view.form.isSubmitting
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    onTextChanged: if (text !== view.form.email) view.form.email = text
                    onAccepted: passwordField.forceActiveFocus()
                }
                MacTextField {
                    id: passwordField

                    objectName: "signInPasswordField"
                    Layout.fillWidth: true
                    placeholderText: "Password"
                    echoMode: TextInput.Password
                    text: view.form.password
                    enabled: !view.form.isSubmitting
                    onTextChanged: if (text !== view.form.password) view.form.password = text
                    onAccepted: view.form.submit()
                }
            }

            Text {
                objectName: "signInError"
                Layout.fillWidth: true
                visible: view.form.errorMessage.length > 0
                text: view.form.errorMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.color.destructive
                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            }

            Button {
                id: signInButton

                objectName: "signInButton"
                Layout.fillWidth: true
                implicitHeight: Theme.metrics.scaled(32)
                enabled: view.form.canSubmit
                text: "Sign In"
                Accessible.name: text
                onClicked: view.form.submit()
                contentItem: Item {
                    implicitHeight: label.implicitHeight
                    Text {
                        id: label

                        anchors.centerIn: parent
                        visible: !view.form.isSubmitting
                        text: signInButton.text
                        textFormat: Text.PlainText
                        color: Theme.color.onAccent
                        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                        font.weight: Font.Medium
                    }
                    BusyIndicator {
                        anchors.centerIn: parent
                        visible: view.form.isSubmitting
                        running: visible
                        width: Theme.metrics.scaled(16)
                        height: width
                        palette.dark: Theme.color.onAccent
                    }
                }
                background: Rectangle {
                    radius: Theme.metrics.scaled(8)
                    color: signInButton.enabled ? Theme.color.accent : Theme.color.disabledFill
                    opacity: signInButton.down ? 0.8 : 1
                }
            }

            Text {
                Layout.fillWidth: true
                text: "Creating an account and setting up a workspace happens on the web."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
        }
    }
}
