import QtQuick
import QtTest
import Zelvor

TestCase {
    name: "BandsAndButtons"
    width: 600
    height: 400
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }
    function cleanup() {
        Theme.appearancePreference = "system"
        Theme.interfaceScale = 1.15
    }
    function part(item, name) { return findChild(item, name) }

    Component {
        id: band
        MacSectionBand {
            width: 500
            accent: Theme.sectionAccent.notes
            symbol: "note.text"
            title: "Notes"
        }
    }
    Component {
        id: disclosure
        MacProjectDisclosureBand {
            width: 500
            accent: Theme.sectionAccent.trackers
            symbol: "chart.bar.fill"
            title: "Trackers"
            count: 3
            countNoun: "tracker"
            isExpanded: false
            help: "Show trackers"
            objectName: "task126.trackersSection"
            property int toggles: 0
            property int adds: 0
            onToggled: toggles += 1
            trailing: MacSectionAddButton { objectName: "add"; help: "Add tracker"; onClicked: parent.parent.adds += 1 }
        }
    }
    Component {
        id: chip
        MacBandCountChip {}
    }
    Component {
        id: rowButton
        MacRowIconButton { symbol: "star.fill"; help: "Important"; tint: "#ff0000" }
    }
    Component {
        id: addButton
        MacSectionAddButton { help: "Add" }
    }

    function test_quietAndProminentStyles() {
        Theme.appearancePreference = "light"
        const b = createTemporaryObject(band, this)
        verify(!part(b, "sectionBand.leadingBar").visible)
        compare(part(b, "sectionBand.hairline").y, 0)
        verify(!part(b, "sectionBand.chevron").visible)
        verify(!part(b, "sectionBand.countText").visible)
        b.count = 0
        verify(!part(b, "sectionBand.countText").visible)
        b.count = 4
        verify(part(b, "sectionBand.countText").visible)
        verify(!part(b, "sectionBand.countChip").visible)

        b.prominent = true
        verify(part(b, "sectionBand.leadingBar").visible)
        compare(part(b, "sectionBand.leadingBar").width, 3)
        verify(Qt.colorEqual(part(b, "sectionBand.leadingBar").color, Theme.sectionAccent.notes.icon))
        compare(part(b, "sectionBand.hairline").y, b.height - 1)
        verify(part(b, "sectionBand.countChip").visible)
        fuzzyCompare(part(b, "sectionBand.wash").color.a, 0.1, 0.005)
        Theme.appearancePreference = "dark"
        fuzzyCompare(part(b, "sectionBand.wash").color.a, 0.075, 0.005)
        b.accent = Theme.sectionAccent.neutral
        verify(!part(b, "sectionBand.wash").visible)
        b.leadingAccent = "#123456"
        compare(part(b, "sectionBand.leadingBar").color, "#123456")
    }

    function test_bandMetricsAtTheDefaultScale() {
        const b = createTemporaryObject(band, this, {isExpanded: true})
        compare(part(b, "sectionBand.symbol").size, 12.5)
        fuzzyCompare(part(b, "sectionBand.title").font.letterSpacing, 1.4 * 1.15, 0.02)
        compare(part(b, "sectionBand.chevron").size, 10.5)
        compare(part(b, "sectionBand.chevron").text, Symbols.glyph("chevron.down"))
        b.isExpanded = false
        compare(part(b, "sectionBand.chevron").text, Symbols.glyph("chevron.right"))
        compare(part(b, "sectionBand.hairline").height, 1)
    }

    function test_disclosureTogglesButItsTrailingControlsDoNot() {
        const d = createTemporaryObject(disclosure, this)
        compare(d.Accessible.name, "")
        const button = part(d, "disclosureBand.button")
        compare(button.Accessible.name, "Trackers")
        compare(button.Accessible.description, "Collapsed, 3 trackers. Expand section")
        mouseClick(d, 40, d.height / 2)
        compare(d.toggles, 1)
        const add = part(d, "add")
        mouseClick(add)
        compare(d.adds, 1)
        compare(d.toggles, 1)
        d.isExpanded = true
        d.count = 0
        compare(button.Accessible.description, "Expanded, 0 trackers. Collapse section")
    }

    function test_countChipKeepsItsMinimumSquare() {
        Theme.interfaceScale = 1.0
        const c = createTemporaryObject(chip, this, {count: 7})
        compare(c.width, 20)
        compare(c.height, 20)
        c.count = 1000
        verify(c.width > 20)
        Theme.interfaceScale = 1.15
        c.count = 1
        compare(c.width, 23)
    }

    function test_rowIconButtonWashes() {
        Theme.interfaceScale = 1.3
        const b = createTemporaryObject(rowButton, this)
        const background = part(b, "rowIconButton.background")
        compare(b.width, 26)
        compare(background.radius, 10.5)
        compare(part(b, "rowIconButton.glyph").size, 14.5)
        compare(background.color.a, 0)
        verify(Qt.colorEqual(part(b, "rowIconButton.glyph").color, Theme.color.textSecondary))
        b.isOn = true
        tryVerify(() => Qt.colorEqual(background.color, Qt.rgba(1, 0, 0, 0.12)))
        compare(part(b, "rowIconButton.glyph").color, "#ff0000")
        mouseMove(b, 5, 5)
        tryVerify(() => Qt.colorEqual(background.color, Theme.color.subtleFill))
        compare(part(b, "rowIconButton.glyph").color, "#ff0000")
    }

    function test_pressableDimsWhilePressedAndClicksOnce() {
        const b = createTemporaryObject(addButton, this)
        const spy = createTemporaryObject(signalSpy, this, {target: b, signalName: "clicked"})
        compare(b.width, 18.5)
        mousePress(b)
        tryCompare(b, "opacity", 0.55)
        mouseRelease(b)
        tryCompare(b, "opacity", 1)
        compare(spy.count, 1)
        compare(b.Accessible.name, "Add")
    }

    // The row's light button acts as the kit's plain one: pointer, Space and accessible presses
    // click once each; a right click or a Space press that loses the focus does not.
    function test_lightButtonClicksAsAButton() {
        const b = createTemporaryObject(rowButton, this)
        const spy = createTemporaryObject(signalSpy, this, {target: b, signalName: "clicked"})
        compare(b.Accessible.role, Accessible.Button)
        compare(b.Accessible.description, "Important")
        mousePress(b)
        tryCompare(b, "opacity", 0.55)
        mouseRelease(b)
        tryCompare(b, "opacity", 1)
        compare(spy.count, 1)
        mouseClick(b, 5, 5, Qt.RightButton)
        compare(spy.count, 1)

        verify(b.activeFocusOnTab)
        b.forceActiveFocus()
        keyPress(Qt.Key_Space)
        verify(b.pressed)
        compare(spy.count, 1)
        keyRelease(Qt.Key_Space)
        verify(!b.pressed)
        compare(spy.count, 2)
        keyPress(Qt.Key_Space)
        b.focus = false
        verify(!b.pressed)
        keyRelease(Qt.Key_Space)
        compare(spy.count, 2)
    }

    Component { id: signalSpy; SignalSpy {} }
}
