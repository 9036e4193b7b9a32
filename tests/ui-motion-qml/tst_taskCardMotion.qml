import QtQuick
import QtTest
import Zelvor
import MotionTest

// How a task card's detail comes in as the card opens, on a desktop that animates and on one that
// reduces motion (the program runs once each way): the card's own quick fade, skipped while motion
// is reduced, or, on a page that opens its rows with the standard motion (My Home), that motion,
// short and linear while motion is reduced.
Item {
    id: window
    width: 500
    height: 300

    Component { id: spyComponent; SignalSpy {} }
    Component {
        id: cardComponent
        MacTaskCard {
            width: 500
            header: Component { Rectangle { implicitHeight: 40; color: "transparent" } }
            detail: Component { Rectangle { implicitHeight: 60; color: "transparent" } }
        }
    }

    TestCase {
        name: "TaskCardMotion"
        when: windowShown

        function init() {
            failOnWarning(/.*/)
            // The desktop's setting arrives from the portal after start.
            tryCompare(MacMotion, "reduceMotion", DesktopMotion.reducesMotion)
        }

        function test_theTokensFollowTheDesktop() {
            compare(MacMotion.reduced.duration, 80)
            compare(MacMotion.reduced.easingType, Easing.Linear)
            if (DesktopMotion.reducesMotion) {
                compare(MacMotion.standard, MacMotion.reduced)
                compare(MacMotion.quick, MacMotion.reduced)
            } else {
                compare(MacMotion.standard.duration, 190)
                compare(MacMotion.standard.easingType, Easing.BezierSpline)
                compare(MacMotion.quick.duration, 110)
            }
        }

        function test_detailEntrance_data() {
            return [
                { tag: "card, full motion", rowMotion: false, reduced: false, token: "quick" },
                { tag: "card, reduced motion: at once", rowMotion: false, reduced: true, token: "" },
                { tag: "My Home row, full motion", rowMotion: true, reduced: false, token: "standard" },
                { tag: "My Home row, reduced motion", rowMotion: true, reduced: true, token: "reduced" },
            ]
        }
        function test_detailEntrance(data) {
            if (data.reduced !== DesktopMotion.reducesMotion)
                skip("the run with the other motion setting covers it")
            const card = createTemporaryObject(cardComponent, window, {standardMotion: data.rowMotion})
            card.isExpanded = true
            const surface = findChild(card, "taskCard.detailSurface")
            verify(surface)
            if (data.token === "") {
                // Fully shown at once, with no fade running.
                compare(surface.opacity, 1)
                tryCompare(card, "implicitHeight", 100)
                return
            }
            const fade = findChild(surface, "taskCard.detailFade")
            verify(fade)
            const token = MacMotion[data.token]
            verify(fade.running, "the detail fades in")
            compare(fade.duration, token.duration)
            compare(fade.easing.type, token.easingType)
            verify(surface.opacity < 1)
            tryCompare(fade, "running", false)
            compare(surface.opacity, 1)

            // Every opening fades in afresh, with a detail of its own.
            card.isExpanded = false
            card.isExpanded = true
            const reopened = findChild(card, "taskCard.detailSurface")
            verify(reopened !== surface)
            const again = findChild(reopened, "taskCard.detailFade")
            verify(again.running)
            tryCompare(again, "running", false)
            compare(reopened.opacity, 1)
        }

        // A My Home row grows to its opened height with the row motion, so the rows below slide;
        // other cards take their new height at once.
        function test_heightFollowsTheRowMotion_data() {
            return [
                { tag: "card", rowMotion: false },
                { tag: "My Home row", rowMotion: true },
            ]
        }
        function test_heightFollowsTheRowMotion(data) {
            const card = createTemporaryObject(cardComponent, window, {standardMotion: data.rowMotion})
            const motion = card.heightMotion
            verify(motion)
            tryCompare(card, "implicitHeight", 40)
            // The card's column lays out on the next polish, when its new height arrives.
            card.isExpanded = true
            if (!data.rowMotion) {
                tryCompare(card, "implicitHeight", 100)
                verify(!motion.running)
                return
            }
            // A behaviour's animation reports no start, only its running state: on, then off.
            const started = createTemporaryObject(spyComponent, window, {target: motion, signalName: "runningChanged"})
            tryVerify(() => started.count >= 1, 5000, "the card grows")
            compare(motion.duration, MacMotion.standard.duration)
            compare(motion.easing.type, MacMotion.standard.easingType)
            tryCompare(motion, "running", false)
            compare(card.implicitHeight, 100)
            card.isExpanded = false
            tryVerify(() => started.count >= 3, 5000, "the card shrinks")
            tryCompare(card, "implicitHeight", 40)
        }
    }
}
