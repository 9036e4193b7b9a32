import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The top of the sidebar: who is signed in (avatar, name, organisation) as a link to Settings,
// and the account controls (search, notifications, Activity, updates, What's New, Settings, Sign
// out); "Not signed in" and nothing else while nobody is. Texts and visibility come from
// `header` (MacAccountHeader).
Item {
    id: root

    required property MacAccountHeader header
    // The shell, for whose signed-in user the notifications bell is made.
    property MacShellController shell: null
    signal activityRequested()
    signal settingsRequested()
    signal searchRequested()
    signal signOutRequested()

    implicitHeight: content.implicitHeight + Theme.metrics.scaled(16) + Theme.metrics.scaled(20)

    ColumnLayout {
        id: content

        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.leftMargin: Theme.metrics.scaled(16)
        anchors.rightMargin: Theme.metrics.scaled(16)
        anchors.topMargin: Theme.metrics.scaled(16)
        spacing: Theme.metrics.scaled(8)

        RowLayout {
            objectName: "accountSignedOut"
            visible: !root.header.isSignedIn
            Layout.leftMargin: Theme.metrics.scaled(12)
            Layout.topMargin: Theme.metrics.scaled(10)
            Layout.bottomMargin: Theme.metrics.scaled(10)
            spacing: Theme.metrics.scaled(12)
            Rectangle {
                implicitWidth: Theme.metrics.scaled(32)
                implicitHeight: implicitWidth
                radius: width / 2
                color: Theme.color.subtleFill
            }
            Text {
                text: "Not signed in"
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
        }

        AbstractButton {
            id: profileLink

            objectName: "accountProfileLink"
            visible: root.header.isSignedIn
            Layout.fillWidth: true
            padding: 0
            Accessible.name: root.header.profileAccessibilityLabel
            Accessible.description: "Open Settings"
            MacToolTip {
                text: "Open profile settings"
                shown: profileLink.hovered
            }
            onClicked: root.settingsRequested()

            HoverHandler { id: profileHover }

            contentItem: RowLayout {
                spacing: Theme.metrics.scaled(12)

                Item {
                    implicitWidth: Theme.metrics.scaled(32)
                    implicitHeight: implicitWidth
                    Layout.leftMargin: Theme.metrics.scaled(12)
                    Layout.topMargin: Theme.metrics.scaled(10)
                    Layout.bottomMargin: Theme.metrics.scaled(10)
                    MacRemoteAvatar {
                        anchors.fill: parent
                        urlString: root.header.avatarUrl.length > 0 ? root.header.avatarUrl : undefined
                        initial: root.header.initials
                        size: parent.width
                        tint: Theme.color.textSecondary
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: "transparent"
                        border.width: 2
                        border.color: Theme.color.withOpacity(Theme.color.sidebarBackground, 0.8)
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    Text {
                        Layout.fillWidth: true
                        objectName: "accountName"
                        text: root.header.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.color.textPrimary
                        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                        font.weight: Font.DemiBold
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: root.header.organization.length > 0
                        text: root.header.organization
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.color.textSecondary
                        font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                        font.weight: Font.Medium
                    }
                }
                SymbolIcon {
                    Layout.rightMargin: Theme.metrics.scaled(12)
                    name: "chevron.right"
                    size: Theme.metrics.scaled(9)
                    weight: Font.DemiBold
                    color: Theme.color.textSecondary
                }
            }
            background: Rectangle {
                color: profileHover.hovered ? Theme.color.hoverFill : "transparent"
                Behavior on color { MotionColorAnimation {} }
            }
        }

        RowLayout {
            objectName: "accountControls"
            visible: root.header.isSignedIn
            Layout.alignment: Qt.AlignHCenter
            spacing: Theme.metrics.scaled(8)

            MacSidebarAccountControl {
                objectName: "accountSearch"
                symbol: "magnifyingglass"
                help: "Search tasks (Ctrl+K)"
                onClicked: root.searchRequested()
            }
            // Made only while it shows, so a hidden bell keeps no model of its own.
            Loader {
                active: root.header.showsNotificationsBell
                visible: active
                sourceComponent: MacNotificationsBellButton { shell: root.shell }
            }
            MacSidebarAccountControl {
                objectName: "accountActivity"
                visible: root.header.showsActivity
                symbol: "bolt.horizontal.fill"
                help: "Activity"
                hint: "Open recent activity"
                isOn: root.header.isActivityHighlighted
                onClicked: root.activityRequested()
            }
            MacUpdateIndicator {}
            MacWhatsNewButton {}
            MacSidebarAccountControl {
                objectName: "accountSettings"
                symbol: "gearshape"
                help: "Settings (Ctrl+,)"
                onClicked: root.settingsRequested()
            }
            MacSidebarAccountControl {
                objectName: "accountSignOut"
                symbol: "rectangle.portrait.and.arrow.right"
                help: "Sign out"
                onClicked: root.signOutRequested()
            }
        }
    }
}
