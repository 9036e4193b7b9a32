import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// A sheet whose content this version of the application does not have yet: it says so plainly
// and closes with one button, so a request never leaves the window stuck.
MacSheet {
    id: sheet

    property string title
    signal done()

    width: Theme.metrics.scaled(360)
    padding: Theme.metrics.scaled(20)
    background: Rectangle {
        radius: Theme.metrics.scaled(12)
        color: Theme.color.popoverBackground
        border.color: Theme.color.border
        border.width: 1
    }
    contentItem: ColumnLayout {
        spacing: Theme.metrics.scaled(12)

        Text {
            Layout.fillWidth: true
            text: sheet.title
            textFormat: Text.PlainText
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(16) * Theme.pointsPerPixel
            font.weight: Font.Medium
        }
        Text {
            Layout.fillWidth: true
            text: "This part of Zelvor is not available in this version yet."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        }
        MacAlertButton {
            Layout.alignment: Qt.AlignRight
            text: "Close"
            prominent: true
            onClicked: sheet.done()
        }
    }
}
