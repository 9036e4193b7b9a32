import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The tab view of one signed-in user: a tab bar over the pages. The tabs and the selection are
// the tabs controller's; Team and Workspace exist only while the user is a manager.
Item {
    id: view

    property string identity

    readonly property MacSettingsTabs tabs: host.tabs

    objectName: "settingsTabsView"

    Timer {
        id: followAfterChange
        interval: 0
        onTriggered: bar.currentIndex = view.tabs ? view.tabs.selectionIndex : 0
    }

    MacSettingsHost {
        id: host
        identity: view.identity
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: view.tabs !== null

        TabBar {
            id: bar

            objectName: "settingsTabBar"
            Layout.fillWidth: true
            background: Rectangle {
                color: Theme.color.surface
                MacBottomHairline {}
            }

            Repeater {
                model: view.tabs ? view.tabs.tabs : []
                // New buttons (the manager tabs coming back) move the bar's index while the
                // selection, and so the Binding's value, stays where it was: put it back once
                // the buttons have settled.
                onItemAdded: followAfterChange.restart()
                onItemRemoved: followAfterChange.restart()

                TabButton {
                    id: tabButton

                    required property var modelData

                    objectName: "settingsTab." + modelData.tabId
                    text: modelData.title
                    Accessible.name: modelData.title
                    onClicked: view.tabs.selection = modelData.tabId
                    contentItem: Row {
                        spacing: Theme.metrics.scaled(6)
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: tabButton.modelData.symbol
                            size: Theme.metrics.scaled(14)
                            color: tabButton.checked ? Theme.color.accent : Theme.color.textSecondary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: tabButton.text
                            textFormat: Text.PlainText
                            color: tabButton.checked ? Theme.color.accent : Theme.color.textPrimary
                            font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                            font.weight: tabButton.checked ? Font.DemiBold : Font.Normal
                        }
                    }
                    background: Rectangle {
                        color: "transparent"
                        Rectangle {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: 2
                            color: Theme.color.accent
                            visible: tabButton.checked
                        }
                    }
                }
            }
        }

        // A click moves the bar's own index; the controller's selection (which may fall back to
        // Profile) is put back into it.
        Binding {
            target: bar
            property: "currentIndex"
            value: view.tabs ? view.tabs.selectionIndex : 0
        }

        StackLayout {
            objectName: "settingsPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: view.tabs ? view.tabs.selectionIndex : 0

            MacProfileSettingsView {
                editor: view.tabs ? view.tabs.profile : null
            }
            Loader {
                active: view.tabs !== null && view.tabs.selection === "notifications"
                sourceComponent: Component {
                    MacNotificationSettingsView {
                        editor: view.tabs.notifications
                    }
                }
            }
            Loader {
                active: view.tabs !== null && view.tabs.isManager && view.tabs.selection === "team"
                sourceComponent: Component {
                    MacTeamSettingsView {
                        page: view.tabs.team
                    }
                }
            }
            Loader {
                active: view.tabs !== null && view.tabs.isManager && view.tabs.selection === "workspace"
                sourceComponent: Component {
                    MacWorkspaceSettingsView {
                        page: view.tabs.workspace
                    }
                }
            }
        }
    }
}
