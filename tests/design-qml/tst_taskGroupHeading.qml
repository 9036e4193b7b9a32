import QtQuick
import QtTest
import Zelvor

TestCase {
    name: "MacTaskGroupHeading"
    width: 400
    height: 200
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }
    function cleanup() {
        Theme.appearancePreference = "system"
        Theme.interfaceScale = 1.15
    }

    Component {
        id: heading
        MacTaskGroupHeading {
            width: 300
            symbol: "sun.max.fill"
            title: "Today"
            count: 1
            tone: "amber"
        }
    }

    function part(item, name) { return findChild(item, name) }

    function test_speaksTitleAndCount() {
        const h = createTemporaryObject(heading, this)
        compare(h.Accessible.name, "Today, 1 task")
        h.count = 0
        compare(h.Accessible.name, "Today, 0 tasks")
    }

    function test_metricsAtTheDefaultScale() {
        const h = createTemporaryObject(heading, this)
        const symbol = part(h, "taskGroupHeading.symbol")
        compare(symbol.size, 12.5)
        compare(symbol.parent.width, 16)
        compare(part(h, "taskGroupHeading.rule").height, 1)
        verify(part(h, "taskGroupHeading.rule").width >= 18.5)
        Theme.interfaceScale = 1.0
        compare(symbol.size, 11)
        compare(part(h, "taskGroupHeading.rule").height, 1)
    }

    function test_toneFollowsTheAppearance() {
        Theme.appearancePreference = "light"
        const h = createTemporaryObject(heading, this)
        const symbol = part(h, "taskGroupHeading.symbol")
        compare(symbol.color, "#b45309")
        Theme.appearancePreference = "dark"
        compare(symbol.color, "#fcd34d")
    }

    function test_longTitleElidesAndTheRuleKeepsItsMinimum() {
        const h = createTemporaryObject(heading, this, {title: "A very long group title that cannot fit the row at all", width: 160})
        const title = part(h, "taskGroupHeading.title")
        verify(title.truncated)
        verify(part(h, "taskGroupHeading.rule").width >= 18.5 - 0.01)
    }

    function test_titleIsPlainText() {
        const h = createTemporaryObject(heading, this, {title: "<b>bold</b><img src='file:///etc/passwd'>"})
        compare(part(h, "taskGroupHeading.title").textFormat, Text.PlainText)
    }
}
