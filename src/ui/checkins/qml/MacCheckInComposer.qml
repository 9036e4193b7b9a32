import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The composer card: the day's check-in, then follow-ups, on one line with the send button.
// Return and the button post the draft; while a post runs both are disabled and the button
// shows progress. The draft and every rule are the page's.
Item {
    id: composer

    property MacCheckInsPage page
    readonly property bool focused: field.activeFocus

    objectName: "checkInsPage.composer"
    implicitHeight: Theme.metrics.scaled(44)

    MacCheckInCardShadow { anchors.fill: parent }
    Rectangle {
        objectName: "checkInsPage.composer.card"
        anchors.fill: parent
        color: Theme.isDark ? Theme.color.withOpacity(Theme.color.border, 0.3) : Theme.color.surface
        border.width: 1
        border.color: composer.focused ? Theme.color.withOpacity(Theme.color.accent, 0.5) : Theme.color.border
        Behavior on border.color { MotionColorAnimation {} }
    }
    RowLayout {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        TextField {
            id: field
            objectName: "checkInsPage.composer.field"
            Layout.fillWidth: true
            Layout.fillHeight: true
            leftPadding: Theme.metrics.scaled(12)
            rightPadding: Theme.metrics.scaled(12)
            background: null
            text: composer.page ? composer.page.draft : ""
            placeholderText: composer.page ? composer.page.prompt : ""
            placeholderTextColor: Theme.color.textSecondary
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            enabled: composer.page !== null && !composer.page.isSubmitting
            selectByMouse: true
            Accessible.name: placeholderText
            onTextEdited: composer.page.draft = text
            onAccepted: composer.page.submit()
        }
        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: Theme.color.border
        }
        MacPressableButton {
            id: send
            objectName: "checkInsPage.composer.submit"
            Layout.fillHeight: true
            enabled: composer.page !== null && composer.page.canSubmit
            focusPolicy: Qt.TabFocus
            Accessible.name: composer.page ? composer.page.submitLabel : ""
            onClicked: composer.page.submit()
            contentItem: Rectangle {
                implicitWidth: Math.max(Theme.metrics.scaled(136), label.implicitWidth) + 2 * Theme.metrics.scaled(8)
                implicitHeight: Theme.metrics.scaled(44)
                color: send.enabled ? Theme.color.accent : Theme.color.subtleFill
                Row {
                    anchors.centerIn: parent
                    spacing: Theme.metrics.scaled(8)
                    BusyIndicator {
                        objectName: "checkInsPage.composer.progress"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: composer.page !== null && composer.page.isSubmitting
                        running: visible
                        implicitWidth: Theme.metrics.scaled(14)
                        implicitHeight: Theme.metrics.scaled(14)
                    }
                    Text {
                        id: label
                        anchors.verticalCenter: parent.verticalCenter
                        text: composer.page ? composer.page.submitLabel : ""
                        textFormat: Text.PlainText
                        font.capitalization: Font.AllUppercase
                        font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                        font.weight: Font.DemiBold
                        font.letterSpacing: Theme.metrics.tracking(1.54)
                        color: send.enabled ? Theme.color.onAccent : Theme.color.textSecondary
                    }
                }
            }
        }
    }
}
