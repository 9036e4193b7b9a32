import QtQuick
import QtQuick.Controls
import QtTest
import Zelvor

// A modal popup whose owner lets it go while it is open (a Loader turned off, a page replaced)
// closes first, so its dimming leaves the window's overlay and the next click reaches the page.
TestCase {
    id: testCase
    name: "PopupLetGoWhileOpen"
    width: 600
    height: 400
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }

    Button {
        id: behind
        objectName: "behind"
        anchors.fill: parent
        text: "Behind"
        property int clicks: 0
        onClicked: clicks += 1
    }
    Loader {
        id: slot
        active: false
    }
    Component {
        id: destructiveAlert
        MacDestructiveAlert {
            title: "Delete tracker?"
            message: "Its history goes too."
            confirmVerb: "Delete"
            Component.onCompleted: open()
        }
    }
    Component {
        id: plainDialog
        Dialog {
            id: dialog
            parent: Overlay.overlay
            modal: true
            closePolicy: Popup.NoAutoClose
            width: 200
            height: 100
            MacCloseOnDestruction { popup: dialog }
            Component.onCompleted: open()
        }
    }
    Component {
        id: plainPopup
        Popup {
            id: popup
            parent: Overlay.overlay
            modal: true
            closePolicy: Popup.NoAutoClose
            width: 200
            height: 100
            MacCloseOnDestruction { popup: popup }
            Component.onCompleted: open()
        }
    }

    function test_aClickReachesThePageAfterAnOpenPopupGoes_data() {
        return [
            { tag: "destructive alert", component: destructiveAlert },
            { tag: "dialog", component: plainDialog },
            { tag: "popup", component: plainPopup },
        ]
    }

    function test_aClickReachesThePageAfterAnOpenPopupGoes(data) {
        behind.clicks = 0
        slot.sourceComponent = data.component
        slot.active = true
        tryVerify(() => slot.item !== null && slot.item.opened)
        slot.active = false
        verify(slot.item === null)

        mouseClick(behind, 10, 10)
        compare(behind.clicks, 1)
    }
}
