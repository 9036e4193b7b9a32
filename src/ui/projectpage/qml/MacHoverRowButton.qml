import QtQuick
import Zelvor

// A hub row's icon button that shows only while its row is under the pointer: it fades in and out
// with the quick motion and takes no clicks while hidden.
MacRowIconButton {
    id: button

    property bool rowHovered: false

    opacity: rowHovered ? 1 : 0
    enabled: rowHovered
    Behavior on opacity { MotionNumberAnimation {} }
}
