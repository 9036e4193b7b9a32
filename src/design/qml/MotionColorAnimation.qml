import QtQuick
import Zelvor

// A colour animation with the quick motion, or the standard one when `standard` is set; both
// turn short and linear while the desktop reduces motion. While the theme switches appearance it
// takes no time, so nothing that follows a theme colour fades from the old appearance.
ColorAnimation {
    property bool standard: false

    duration: Theme.appearanceSwitching ? 0 : standard ? MacMotion.standard.duration : MacMotion.quick.duration
    easing.type: standard ? MacMotion.standard.easingType : MacMotion.quick.easingType
    easing.bezierCurve: standard ? MacMotion.standard.bezierCurve : MacMotion.quick.bezierCurve
}
