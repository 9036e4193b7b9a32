import QtQuick
import QtTest
import Zelvor

// A colour that follows the theme under a motion Behavior: a change of appearance shows the new
// appearance's colour at once, also in the middle of a fade, while a change of the view's own
// state (a hover) still fades with the motion.
Item {
    id: window
    width: 200
    height: 100

    Component {
        id: rowComponent
        Rectangle {
            property bool hovered: false
            width: 100
            height: 40
            color: hovered ? Theme.color.accent : Theme.color.surface
            Behavior on color { MotionColorAnimation {} }
            Behavior on opacity { MotionNumberAnimation {} }
            opacity: Theme.isDark ? 0.5 : 1
        }
    }

    TestCase {
        name: "AppearanceMotion"
        when: windowShown

        function init() {
            failOnWarning(/.*/)
            Theme.appearancePreference = "light"
        }
        function cleanup() { Theme.appearancePreference = "system" }

        function test_appearanceSwitchTakesNoTime() {
            const row = createTemporaryObject(rowComponent, window)
            const lightSurface = Theme.color.surface
            for (const appearance of ["dark", "light", "dark"]) {
                Theme.appearancePreference = appearance
                verify(Qt.colorEqual(row.color, Theme.color.surface), appearance + ": " + row.color)
                compare(row.opacity, appearance === "dark" ? 0.5 : 1)
                verify(!Theme.appearanceSwitching)
            }
            verify(!Qt.colorEqual(Theme.color.surface, lightSurface))

            // A hover's fade that is running when the appearance changes ends at once too.
            row.hovered = true
            Theme.appearancePreference = "light"
            verify(Qt.colorEqual(row.color, Theme.color.accent), "" + row.color)
        }

        function test_hoverStillFades() {
            const row = createTemporaryObject(rowComponent, window)
            row.hovered = true
            verify(!Qt.colorEqual(row.color, Theme.color.accent), "the fade starts from the surface")
            tryVerify(() => Qt.colorEqual(row.color, Theme.color.accent))
        }
    }
}
