import QtQuick
import QtQuick.Controls
import Zelvor

// The kit's plain button made light, for the controls every list row repeats: it hovers, dims to
// 0.55 while pressed, takes Tab focus and clicks on Space, shows `help` as its tooltip and
// accessible description, and clicks on an accessible press, as MacPressableButton does, without
// the making cost of a control. Its children are its content; it has no size of its own.
Item {
    id: control

    property string help
    readonly property bool hovered: pointer.containsMouse
    readonly property bool pressed: pointer.pressed || isSpaceDown
    property bool isSpaceDown: false

    signal clicked()

    activeFocusOnTab: true
    opacity: pressed ? 0.55 : 1
    Behavior on opacity { MotionNumberAnimation {} }

    MacToolTip {
        text: control.help
        shown: control.hovered
    }

    Accessible.role: Accessible.Button
    Accessible.description: help
    Accessible.onPressAction: control.clicked()

    Keys.onPressed: (event) => {
        if (event.key !== Qt.Key_Space)
            return
        isSpaceDown = true
        event.accepted = true
    }
    Keys.onReleased: (event) => {
        if (event.key !== Qt.Key_Space || !isSpaceDown)
            return
        event.accepted = true
        if (event.isAutoRepeat)
            return
        isSpaceDown = false
        control.clicked()
    }
    // A press that loses the focus is no click.
    onActiveFocusChanged: if (!activeFocus) isSpaceDown = false

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        onClicked: control.clicked()
    }
}
