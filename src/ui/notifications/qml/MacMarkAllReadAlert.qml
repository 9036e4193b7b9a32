import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The confirmation before everything on a page is marked read: "Mark everything as read?",
// the page's message, "Cancel" and "Mark All Read". Only "Mark All Read" reports `confirmed`.
Dialog {
    id: root

    property string message

    signal confirmed()

    objectName: "markAllReadAlert"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    MacCloseOnDestruction { popup: root }
    focus: true
    closePolicy: Popup.CloseOnEscape
    title: "Mark everything as read?"
    padding: Theme.metrics.scaled(20)
    width: Math.min(Theme.metrics.scaled(360), parent ? parent.width - 2 * Theme.metrics.scaled(24) : Theme.metrics.scaled(360))

    background: Rectangle {
        color: Theme.color.popoverBackground
        radius: Theme.metrics.scaled(10)
        border.width: 1
        border.color: Theme.color.border
    }
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.25) }

    header: Text {
        topPadding: Theme.metrics.scaled(20)
        leftPadding: Theme.metrics.scaled(20)
        rightPadding: Theme.metrics.scaled(20)
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.color.textPrimary
        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    contentItem: ColumnLayout {
        spacing: Theme.metrics.scaled(16)
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.title

        Text {
            objectName: "markAllReadAlert.text"
            Layout.fillWidth: true
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.metrics.scaled(8)
            MacPushButton {
                objectName: "markAllReadAlert.cancel"
                text: "Cancel"
                onClicked: root.close()
            }
            MacPushButton {
                objectName: "markAllReadAlert.confirm"
                text: "Mark All Read"
                onClicked: {
                    root.close()
                    root.confirmed()
                }
            }
        }
    }
}
