import QtQuick
import QtTest
import Zelvor

// MacChipFlow over plain items: lines break where the next item does not fit, counting the
// spacing after each item, and an item that opts in is narrowed to the line.
TestCase {
    name: "ChipFlow"
    width: 400
    height: 400
    visible: true
    when: windowShown

    function init() {
        failOnWarning(/.*/)
    }

    Component {
        id: flowComponent

        MacChipFlow {
            width: 100
            spacing: 8
            lineSpacing: 4

            Rectangle { implicitWidth: 40; implicitHeight: 20 }
            Rectangle { implicitWidth: 40; implicitHeight: 30 }
            Rectangle { implicitWidth: 20; implicitHeight: 10 }
        }
    }

    Component {
        id: wideComponent

        MacChipFlow {
            width: 100
            spacing: 8
            lineSpacing: 4

            Rectangle {
                property bool wrapsToAvailableWidth: true

                implicitWidth: 150
                implicitHeight: width < 150 ? 40 : 20
            }
            Rectangle { implicitWidth: 150; implicitHeight: 20 }
            Rectangle { implicitWidth: 10; implicitHeight: 20 }
        }
    }

    function test_wrapsWhenTheWidthRunsOut() {
        const flow = createTemporaryObject(flowComponent, this)
        const a = flow.children[0], b = flow.children[1], c = flow.children[2]
        tryCompare(flow, "implicitHeight", 30 + 4 + 10)
        compare(Qt.point(a.x, a.y), Qt.point(0, 0))
        compare(Qt.point(b.x, b.y), Qt.point(48, 0))
        compare(Qt.point(c.x, c.y), Qt.point(0, 34), "96 + 20 is past the line")
        compare(flow.implicitWidth, 100)

        flow.width = 116
        tryCompare(c, "y", 0)
        compare(c.x, 96)
        compare(flow.implicitHeight, 30)
    }

    function test_anItemThatOptsInIsNarrowedToTheLine() {
        const flow = createTemporaryObject(wideComponent, this)
        const narrowed = flow.children[0], overflowing = flow.children[1], small = flow.children[2]
        tryCompare(narrowed, "width", 100)
        compare(narrowed.height, 40, "measured again at the line's width")
        compare(overflowing.width, 150, "an item that does not opt in overflows")
        compare(Qt.point(overflowing.x, overflowing.y), Qt.point(0, 44))
        compare(Qt.point(small.x, small.y), Qt.point(0, 68))
    }
}
