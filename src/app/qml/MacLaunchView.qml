import QtQuick
import QtQuick.Controls
import Zelvor

// Covers the window while it is not yet known who is signed in: the page background and a
// spinner, nothing else.
Rectangle {
    objectName: "launchView"
    color: Theme.color.pageBackground

    BusyIndicator {
        anchors.centerIn: parent
        running: parent.visible
        width: Theme.metrics.scaled(32)
        height: width
        palette.dark: Theme.color.textSecondary
        Accessible.name: "Loading"
    }

    // Nothing under the cover takes clicks or the keyboard.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
    }
}
