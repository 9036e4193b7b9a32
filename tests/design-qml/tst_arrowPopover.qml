import QtQuick
import QtTest
import Zelvor

TestCase {
    id: testCase
    name: "ArrowPopover"
    width: 600
    height: 400
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }

    Rectangle {
        id: anchor
        width: 40
        height: 24
        color: "grey"
    }

    Component {
        id: popoverComponent
        MacArrowPopover {
            anchorItem: anchor
            width: 200
            contentPadding: 10
            contentItem: Rectangle { implicitHeight: 120; color: "transparent" }
        }
    }

    function openAt(x, y) {
        anchor.x = x
        anchor.y = y
        const popover = createTemporaryObject(popoverComponent, testCase)
        popover.open()
        tryCompare(popover, "opened", true)
        return popover
    }

    function sceneRect(popover) {
        const at = popover.contentItem.parent.mapToItem(null, 0, 0)
        return Qt.rect(at.x, at.y, popover.width, popover.height)
    }

    // Under or above the anchor, never over it, inside the window, the arrow on the anchor's centre.
    function test_placement_data() {
        return [
            { tag: "room below", x: 280, y: 40, above: false },
            { tag: "near the bottom", x: 280, y: 350, above: true },
            { tag: "near the right edge", x: 540, y: 40, above: false },
            { tag: "near the left edge", x: 60, y: 350, above: true },
        ]
    }
    function test_placement(data) {
        const popover = openAt(data.x, data.y)
        compare(popover.opensAbove, data.above)
        const rect = sceneRect(popover)
        verify(rect.x >= 8 && rect.x + rect.width <= testCase.width - 8, "inside the window's sides")
        verify(rect.y >= 8 && rect.y + rect.height <= testCase.height - 8, "inside the window's top and bottom")
        if (data.above)
            verify(rect.y + rect.height <= anchor.y, "above the anchor")
        else
            verify(rect.y >= anchor.y + anchor.height, "under the anchor")
        fuzzyCompare(rect.x + popover.arrowX, anchor.x + anchor.width / 2, 0.5)
        compare(popover.topPadding, data.above ? 10 : 10 + popover.arrowSize)
        compare(popover.bottomPadding, data.above ? 10 + popover.arrowSize : 10)
    }

    function test_escapeAndAClickOutsideCloseIt() {
        let popover = openAt(280, 40)
        keyClick(Qt.Key_Escape)
        tryCompare(popover, "visible", false)
        popover = openAt(280, 40)
        mouseClick(testCase, 20, testCase.height - 20)
        tryCompare(popover, "visible", false)
    }
}
