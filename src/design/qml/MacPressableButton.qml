import QtQuick
import QtQuick.Controls
import Zelvor

// The kit's plain button: its content as given, with no background, border or padding of its
// own, dimmed to 0.55 while pressed. `help` is its tooltip and its accessible description.
AbstractButton {
    id: control

    property string help

    padding: 0
    spacing: 0
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    background: null
    opacity: pressed ? 0.55 : 1
    Behavior on opacity { MotionNumberAnimation {} }

    MacToolTip {
        text: control.help
        shown: control.hovered
    }

    Accessible.role: Accessible.Button
    Accessible.description: help
}
