import QtQuick
import QtTest
import Zelvor
import SettingsTest

// The Settings window's tab bar for the manager: four tabs in order, each shown by a click or by
// Space on its button, and a manager who stops being one moved from Team back to Profile with the
// bar following.
Item {
    id: window
    width: 828
    height: 736

    Component {
        id: tabsComponent
        MacSettingsTabsView {
            anchors.fill: parent
            identity: Fixture.identity
        }
    }

    TestCase {
        name: "SettingsTabs"
        when: windowShown

        function init() {
            failOnWarning(/.*/)
        }

        function cleanup() {
            Fixture.holdManagerRole(true)
        }

        function openTabs() {
            const view = createTemporaryObject(tabsComponent, window)
            tryVerify(() => view.tabs !== null && view.tabs.isManager, 30000)
            // The bar lays its buttons out on the next polish; a click before lands on another.
            waitForItemPolished(findChild(view, "settingsTabBar").contentItem)
            return view
        }

        function shownPage(view) {
            const names = ["profileSettingsPage", "notificationSettingsPage", "teamSettingsPage",
                           "workspaceSettingsPage"]
            const shown = names.filter(name => {
                const page = findChild(view, name)
                return page !== null && page.visible
            })
            return shown.join(",")
        }

        function test_aManagerSeesFourTabsInOrder() {
            const view = openTabs()
            compare(view.tabs.tabs.map(tab => tab.tabId), ["profile", "notifications", "team", "workspace"])
            const bar = findChild(view, "settingsTabBar")
            compare(bar.count, 4)
            compare(bar.currentIndex, 0)
            compare(shownPage(view), "profileSettingsPage")
        }

        function test_aTabShowsItsPage_data() {
            return [
                { tag: "notifications by click", tab: "notifications", index: 1, page: "notificationSettingsPage" },
                { tag: "team by click", tab: "team", index: 2, page: "teamSettingsPage" },
                { tag: "workspace by click", tab: "workspace", index: 3, page: "workspaceSettingsPage" },
                { tag: "notifications by Space", tab: "notifications", index: 1, page: "notificationSettingsPage",
                  key: Qt.Key_Space },
                { tag: "workspace by Space", tab: "workspace", index: 3, page: "workspaceSettingsPage",
                  key: Qt.Key_Space },
            ]
        }

        function test_aTabShowsItsPage(data) {
            const view = openTabs()
            const button = findChild(view, "settingsTab." + data.tab)
            verify(button)
            if (data.key) {
                button.forceActiveFocus()
                keyClick(data.key)
            } else {
                mouseClick(button)
            }
            compare(view.tabs.selection, data.tab)
            compare(findChild(view, "settingsTabBar").currentIndex, data.index)
            tryCompare(findChild(view, "settingsPages"), "currentIndex", data.index)
            tryVerify(() => shownPage(view) === data.page)

            mouseClick(findChild(view, "settingsTab.profile"))
            compare(view.tabs.selection, "profile")
            tryVerify(() => shownPage(view) === "profileSettingsPage")
        }

        function test_aManagerWhoStopsBeingOneLandsOnProfile() {
            const view = openTabs()
            mouseClick(findChild(view, "settingsTab.team"))
            tryVerify(() => shownPage(view) === "teamSettingsPage")

            Fixture.holdManagerRole(false)
            compare(view.tabs.selection, "profile")
            const bar = findChild(view, "settingsTabBar")
            tryCompare(bar, "count", 2)
            waitForItemPolished(bar.contentItem)
            compare(bar.currentIndex, 0)
            tryVerify(() => shownPage(view) === "profileSettingsPage")

            mouseClick(findChild(view, "settingsTab.notifications"))
            compare(view.tabs.selection, "notifications")
            Fixture.holdManagerRole(true)
            tryCompare(bar, "count", 4)
            waitForItemPolished(bar.contentItem)
            compare(view.tabs.selection, "notifications", "a tab still shown stays selected")
            tryCompare(bar, "currentIndex", 1)
        }
    }
}
