import QtQuick
import QtTest
import Zelvor

TestCase {
    name: "Theme"

    function init() { failOnWarning(/.*/) }
    function cleanup() {
        Theme.appearancePreference = "system"
        Theme.interfaceScale = 1.15
    }

    Component {
        id: scaledBox
        Rectangle {
            width: Theme.metrics.scaled(16)
            color: Theme.color.surface
        }
    }

    function test_bindingsFollowTheAppearance() {
        const box = createTemporaryObject(scaledBox, this)
        compare(box.color, "#ffffff")
        Theme.appearancePreference = "dark"
        verify(Theme.isDark)
        compare(box.color, "#212125")
        Theme.appearancePreference = "Dark"
        verify(!Theme.isDark, "a misspelt preference follows the system, light without a portal")
    }

    function test_bindingsFollowTheScale() {
        const box = createTemporaryObject(scaledBox, this)
        compare(box.width, 18.5)
        Theme.interfaceScale = 1.0
        compare(box.width, 16)
        Theme.interfaceScale = 1.45
        compare(box.width, 23)
        compare(Theme.metrics.tracking(0.72), 0.72 * 1.45)
    }

    function test_tokensAccentsAndTints() {
        Theme.appearancePreference = "light"
        compare(Theme.color.pageBackground, "#fafafa")
        compare(Theme.sectionAccent.notes.icon, "#92400e")
        verify(!Theme.sectionAccent.neutral.isHued)
        compare(Theme.color.projectTint("#22C55E"), "#22c55e")
        compare(Theme.color.projectTint(undefined), Theme.color.accent)
        compare(Theme.color.tone("sky"), "#0369a1")
        Theme.appearancePreference = "dark"
        compare(Theme.color.tone("sky"), "#7dd3fc")
        compare(Theme.cardShadow.radius, 8)
        compare(Theme.floatingShadow.y, 6)
        compare(Theme.listRowSpacing, -1)
    }

    function test_symbolsAndPickers() {
        compare(Symbols.glyph("chevron.right").length, 1)
        compare(Theme.interfaceSizeOptions.length, 4)
        compare(Theme.interfaceSizeOptions[3].title, "Extra Large")
        compare(Theme.appearanceOptions[0].value, "system")
    }

    function test_motionTokens() {
        compare(MacMotion.quick.duration, 110)
        compare(MacMotion.quick.bezierCurve, [0.3, 0, 0.2, 1, 1, 1])
        compare(MacMotion.standard.duration, 190)
        compare(MacMotion.reduced.duration, 80)
        compare(MacMotion.reduced.easingType, Easing.Linear)
    }
}
