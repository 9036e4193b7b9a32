import QtQuick
import QtQuick.Controls
import QtTest
import Zelvor

// The Trackers card's error alert says its title once. The card here has no section behind it
// (no application services), which leaves the alert's own layout to look at.
TestCase {
    name: "ProjectTrackersCardError"
    width: 600
    height: 400
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }

    Component {
        id: cardComponent
        MacProjectTrackersCard { width: 500 }
    }

    function textsShowing(item, text) {
        let found = 0
        if (!item || !item.visible)
            return 0
        if (item.text === text)
            found += 1
        for (let i = 0; i < item.children.length; ++i)
            found += textsShowing(item.children[i], text)
        return found
    }

    function test_theErrorAlertShowsItsTitleOnce() {
        const card = createTemporaryObject(cardComponent, this)
        const alert = findChild(card, "projectTrackersCard.error")
        verify(alert !== null)
        alert.open()
        tryCompare(alert, "opened", true)
        compare(alert.header.objectName, "projectTrackersCard.error.title")
        compare(textsShowing(alert.header, "Could not save tracker") + textsShowing(alert.contentItem,
                                                                                   "Could not save tracker"), 1)
        compare(findChild(alert.contentItem, "projectTrackersCard.error.text").text, "")
        alert.close()
        tryCompare(alert, "visible", false)
    }
}
