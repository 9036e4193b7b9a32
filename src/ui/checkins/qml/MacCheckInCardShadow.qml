import QtQuick
import Zelvor

// The card shadow of the check-in views: the card's shape two points lower in black at 0.04,
// softened by a wider ring. Placed behind the card it belongs to.
Item {
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        color: Qt.rgba(0, 0, 0, 0.04)
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -1
        anchors.topMargin: 1
        anchors.bottomMargin: -4
        color: Qt.rgba(0, 0, 0, 0.02)
    }
}
