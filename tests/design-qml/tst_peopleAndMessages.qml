import QtQuick
import QtTest
import Zelvor

TestCase {
    id: testCase
    name: "PeopleAndMessages"
    width: 700
    height: 500
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }
    function cleanup() { Theme.interfaceScale = 1.15 }
    function part(item, name) { return findChild(item, name) }

    Component {
        id: badge
        MacAvatarBadge { size: 40 }
    }
    Component {
        id: remote
        MacRemoteAvatar { size: 28; initial: "M"; tint: "#8b5cf6" }
    }
    Component {
        id: toast
        MacStatusToast { width: 300; message: "Saved." }
    }
    Component {
        id: messageState
        MacMessageState {
            width: 600
            height: 400
            title: "Could not load Activity"
            message: "The server did not answer."
            property int actions: 0
            onActionTriggered: actions += 1
        }
    }

    function test_badgeShowsInitialsAndItsScaledRing() {
        Theme.interfaceScale = 1.0
        const b = createTemporaryObject(badge, testCase, {name: "  mia chen "})
        compare(part(b, "avatarBadge.initials").text, "MC")
        compare(part(b, "avatarBadge.initials").font.pointSize, 18 * Theme.pointsPerPixel)
        compare(part(b, "avatarBadge.ring").border.width, 1.5)
        Theme.interfaceScale = 1.3
        compare(part(b, "avatarBadge.ring").border.width, 2)
        compare(part(b, "avatarBadge.initials").font.pointSize, 18 * Theme.pointsPerPixel)
        b.name = undefined
        compare(part(b, "avatarBadge.initials").text, "?")
        compare(b.Accessible.name, "Unnamed")
    }

    function test_addressesThatAreNotHttpShowTheInitials() {
        for (const address of ["", "not a url", "file:///etc/passwd", "qrc:/Zelvor/Theme.qml", "data:image/png;base64,AAAA"]) {
            const b = createTemporaryObject(badge, testCase, {name: "Mia", avatar: address})
            verify(!part(b, "avatarBadge.photo").hasImage, address)
            verify(part(b, "avatarBadge.disc").visible, address)
        }
    }

    function test_remoteAvatarDrawsTheInitialAsSupplied() {
        const a = createTemporaryObject(remote, testCase, {urlString: "file:///etc/passwd"})
        compare(part(a, "remoteAvatar.initial").text, "M")
        fuzzyCompare(part(a, "remoteAvatar.initial").font.pointSize, 12.6 * Theme.pointsPerPixel, 0.0001)
        verify(Qt.colorEqual(part(a, "remoteAvatar.disc").color, Qt.rgba(0x8b / 255, 0x5c / 255, 0xf6 / 255, 0.14)))
        a.initial = "<b>AB</b>"
        compare(part(a, "remoteAvatar.initial").textFormat, Text.PlainText)
    }

    function test_toastStylesAndWraps() {
        const t = createTemporaryObject(toast, testCase)
        verify(Qt.colorEqual(part(t, "statusToast.text").color, Theme.color.textPrimary))
        t.isError = true
        verify(Qt.colorEqual(part(t, "statusToast.text").color, Theme.color.destructive))
        const oneLine = part(t, "statusToast.capsule").height
        t.message = "A long message that cannot fit on one line of a toast three hundred points wide, so it wraps."
        verify(part(t, "statusToast.capsule").height > oneLine)
        verify(part(t, "statusToast.capsule").width <= t.width)
        compare(part(t, "statusToast.capsule").radius, 14)
        compare(t.implicitHeight - part(t, "statusToast.capsule").implicitHeight, 27.5)
        t.shown = false
        tryCompare(t, "visible", false)
    }

    // A page clears its message as it hides the toast: the fading capsule keeps the last one.
    function test_toastFadesOutWithItsLastMessage() {
        const t = createTemporaryObject(toast, testCase, {message: "Could not save", shown: true})
        t.shown = false
        t.message = ""
        compare(part(t, "statusToast.text").text, "Could not save")
        tryCompare(t, "visible", false)
        t.message = "Saved again"
        t.shown = true
        compare(part(t, "statusToast.text").text, "Saved again")
    }

    function test_messageStateShowsItsActionOnlyWithTitleAndHandler() {
        const m = createTemporaryObject(messageState, testCase)
        const action = part(m, "messageState.action")
        verify(!action.visible)
        m.actionTitle = "Try Again"
        verify(!action.visible)
        m.hasAction = true
        verify(action.visible)
        mouseClick(action)
        compare(m.actions, 1)
        m.actionTitle = ""
        verify(!action.visible)
    }

    function test_messageStateWrapsItsMessageAt360() {
        const m = createTemporaryObject(messageState, testCase)
        m.message = "word ".repeat(100)
        const message = part(m, "messageState.message")
        compare(message.width, 414)
        verify(message.lineCount > 1)
        verify(!message.truncated)
        compare(part(m, "messageState.symbol").size, 32)
        compare(part(m, "messageState.title").font.pointSize, 23 * Theme.pointsPerPixel)
    }
}
