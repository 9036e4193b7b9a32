import QtQuick
import Zelvor

// A hub row's icon button that shows while its row is under the pointer or holds the keyboard
// focus (so Tab reaches it): it fades in and out with the quick motion and takes no clicks while
// hidden.
MacRowIconButton {
    id: button

    property bool rowHovered: false
    // The row's own buttons hold the focus.
    property bool rowFocused: false
    readonly property bool shown: rowHovered || rowFocused || activeFocus

    opacity: shown ? 1 : 0
    Behavior on opacity { MotionNumberAnimation {} }

    // Swallows the pointer while hidden; the button stays enabled so Tab can still reach it.
    MouseArea {
        anchors.fill: parent
        enabled: !button.shown
        acceptedButtons: Qt.AllButtons
    }
}
