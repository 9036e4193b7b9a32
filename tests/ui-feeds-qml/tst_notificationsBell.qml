import QtQuick
import QtTest
import Zelvor
import FeedsTest

TestCase {
    name: "NotificationsBell"
    width: 700
    height: 900
    visible: true
    when: windowShown

    function init() {
        failOnWarning(/.*/)
        Fixture.reset()
    }
    function part(item, name) { return findChild(item, name) }

    Component {
        id: bellButton
        MacNotificationsBellButton {
            x: 20
            y: 20
            shell: Fixture.shell
        }
    }

    function makeBell(unread, read) {
        Fixture.fillNotifications(unread, read)
        const button = createTemporaryObject(bellButton, this)
        tryVerify(() => button.bell !== null)
        return button
    }
    function popoverOf(button) { return part(button, "notificationsPopover") }
    // The popover's row delegates that are built, in list order.
    function rowsOf(button) {
        const list = part(popoverOf(button).contentItem, "notificationsPopover.list")
        const rows = []
        const children = list.contentItem.children
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (child.notificationId !== undefined)
                rows.push(child)
        }
        rows.sort((a, b) => a.y - b.y)
        return rows
    }

    function test_badgeCountsUnreadUpToNine_data() {
        return [
            { tag: "none unread", unread: 0, read: 3, badge: "" },
            { tag: "nine", unread: 9, read: 0, badge: "9" },
            { tag: "more than nine", unread: 12, read: 2, badge: "9+" },
        ]
    }
    function test_badgeCountsUnreadUpToNine(data) {
        const button = makeBell(data.unread, data.read)
        const badge = part(button, "accountNotifications.badge")
        compare(badge.text, data.badge)
        tryCompare(badge, "visible", data.badge.length > 0)
    }

    function test_clickOpensTheNewestTwentyAndEscapeClosesThem() {
        const button = makeBell(12, 13)
        const popover = popoverOf(button)
        verify(!popover.visible)
        mouseClick(button)
        tryCompare(popover, "opened", true)
        verify(button.bell.isPresented)
        const list = part(popover.contentItem, "notificationsPopover.list")
        compare(list.count, 20)
        compare(part(popover.contentItem, "notificationsPopover.unread").text, button.bell.headerUnreadLine)

        keyClick(Qt.Key_Escape)
        tryCompare(popover, "visible", false)
        verify(!button.bell.isPresented)

        // The bell toggles it too.
        mouseClick(button)
        tryCompare(popover, "opened", true)
        mouseClick(button)
        tryCompare(popover, "visible", false)
        verify(!button.bell.isPresented)
    }

    // A read notification about a task: a click reveals the task and closes the popover.
    function test_aClickOnARowRevealsItsTask() {
        const button = makeBell(0, 3)
        mouseClick(button)
        const popover = popoverOf(button)
        tryCompare(popover, "opened", true)
        tryVerify(() => rowsOf(button).length === 3)
        const second = rowsOf(button)[1]
        verify(second.canOpen)
        mouseClick(second)
        tryCompare(Fixture, "revealedTaskTitle", "Cafe signage")
        tryCompare(popover, "visible", false)
        verify(!button.bell.isPresented)
    }
}
