import QtQuick
import Zelvor

// A number animation with the quick motion, or the standard one when `standard` is set; both
// turn short and linear while the desktop reduces motion.
NumberAnimation {
    property bool standard: false

    duration: standard ? MacMotion.standard.duration : MacMotion.quick.duration
    easing.type: standard ? MacMotion.standard.easingType : MacMotion.quick.easingType
    easing.bezierCurve: standard ? MacMotion.standard.bezierCurve : MacMotion.quick.bezierCurve
}
