import QtQuick
import QtTest
import Zelvor

TestCase {
    id: testCase
    name: "SettingsKit"
    width: 700
    height: 500
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }
    function cleanup() {
        Theme.appearancePreference = "system"
        Theme.interfaceScale = 1.15
    }
    function part(item, name) { return findChild(item, name) }

    Component {
        id: page
        MacSettingsPage {
            width: 600
            height: 300
            title: "Profile"
            subtitle: "How your team sees you."
            MacSettingsGroup {
                objectName: "group"
                label: "Appearance"
                MacSettingsCard {
                    objectName: "card"
                    MacSettingsRow { objectName: "row"; symbol: "moon.fill"; title: "Dark"; detail: "Follows the desktop." }
                    MacSettingsDivider { objectName: "divider"; inset: Theme.metrics.scaled(56) }
                    MacSettingsEmptyRow { text: "Nothing here." }
                }
                MacSettingsCard {
                    objectName: "paddedCard"
                    padded: true
                    MacSettingsField { objectName: "field"; label: "Name"; placeholder: "Your name" }
                    MacSettingsStatusLine { objectName: "status" }
                }
            }
        }
    }

    function test_pageMetricsAtTheDefaultScale() {
        const p = createTemporaryObject(page, testCase)
        const stack = part(p, "settingsPage.stack")
        compare(stack.x, 27.5)
        compare(stack.y, 27.5)
        compare(stack.spacing, 27.5)
        compare(part(p, "settingsPage.title").font.pointSize, 23 * Theme.pointsPerPixel)
        compare(part(p, "group").spacing, 9)
        fuzzyCompare(part(p, "settingsGroup.label").font.letterSpacing, 1.54 * 1.15, 0.02)
        verify(!part(p, "settingsGroup.detail").visible)
        compare(part(p, "card").border.width, 1)
        compare(part(p, "settingsCard.stack").spacing, 0)
        compare(part(p, "paddedCard").inset, 18.5)
        compare(part(p, "row").implicitHeight >= 32 + 2 * 14, true)
        compare(part(p, "settingsRow.glyph").size, 32)
        compare(findChild(part(p, "settingsRow.glyph"), "settingsGlyph.symbol").size, 16)
        const divider = part(p, "settingsDivider.line")
        compare(divider.x, 64.5)
        compare(divider.height, 1)
        compare(part(p, "settingsField.field").width, Math.min(part(p, "paddedCard").width - 2 * 18.5, 414))
    }

    function test_fieldSubmitsOnReturnOnly() {
        const p = createTemporaryObject(page, testCase)
        const field = part(p, "field")
        const spy = createTemporaryObject(spyComponent, testCase, {target: field, signalName: "submitted"})
        part(p, "settingsField.field").forceActiveFocus()
        keyClick(Qt.Key_M)
        keyClick(Qt.Key_I)
        compare(spy.count, 0)
        keyClick(Qt.Key_Return)
        compare(spy.count, 1)
        compare(field.text, "mi")
        verify(!part(p, "settingsField.help").visible)
    }

    function test_statusLineTakesNoSpaceWithoutAStatusAndFollowsIt() {
        const p = createTemporaryObject(page, testCase)
        const line = part(p, "status")
        compare(line.height, 0)
        verify(!line.visible)
        line.status = {id: "a", text: "Could not save.", isError: true}
        verify(line.visible)
        verify(line.height > 0)
        compare(part(line, "settingsStatusLine.symbol").text, Symbols.glyph("exclamationmark.triangle.fill"))
        verify(Qt.colorEqual(part(line, "settingsStatusLine.text").color, Theme.color.destructive))
        line.status = {id: "b", text: "Could not save.", isError: false}
        compare(part(line, "settingsStatusLine.symbol").text, Symbols.glyph("checkmark.circle.fill"))
        verify(Qt.colorEqual(part(line, "settingsStatusLine.text").color, Theme.color.success))
        compare(part(line, "settingsStatusLine.text").textFormat, Text.PlainText)
    }

    function test_coloursFollowTheAppearance() {
        Theme.appearancePreference = "light"
        const p = createTemporaryObject(page, testCase)
        verify(Qt.colorEqual(part(p, "card").color, "#ffffff"))
        Theme.appearancePreference = "dark"
        verify(Qt.colorEqual(part(p, "card").color, "#212125"))
        verify(Qt.colorEqual(part(p, "card").border.color, "#2b2b2e"))
    }

    Component {
        id: pickerComponent
        MacSettingsPicker {
            objectName: "role"
            model: ["Manager", "Member", "Guest"]
            currentIndex: 1
        }
    }

    // The picker only asks: the owner moves `currentIndex`, so a refused choice never shows.
    function test_pickerAsksTheOwnerAndMakesItsMenuWhenOpened() {
        const picker = createTemporaryObject(pickerComponent, testCase)
        const chosen = createTemporaryObject(spyComponent, testCase, {target: picker, signalName: "activated"})
        compare(part(picker, "settingsPicker.text").text, "Member")
        compare(part(picker, "settingsPicker.text").textFormat, Text.PlainText)
        compare(part(picker, "role.menu"), null)

        picker.forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(chosen.count, 1)
        compare(chosen.signalArguments[0][0], 2)
        compare(picker.currentIndex, 1)
        picker.currentIndex = 2
        keyClick(Qt.Key_Down)
        compare(chosen.count, 1)

        mouseClick(picker)
        tryVerify(() => picker.isOpen)
        const menu = part(picker, "role.menu")
        verify(menu !== null)
        verify(menu.itemAt(2).checked)
        verify(!menu.itemAt(0).checked)
        mouseClick(menu.itemAt(0))
        compare(chosen.count, 2)
        compare(chosen.signalArguments[1][0], 0)
        tryVerify(() => !picker.isOpen)
        // The owner refused: the mark stays on the current choice.
        verify(menu.itemAt(2).checked)
        verify(!menu.itemAt(0).checked)
    }

    Component { id: spyComponent; SignalSpy {} }
}
