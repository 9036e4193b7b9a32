import QtQuick
import Zelvor

// The Notifications tab.
MacSettingsPage {
    objectName: "notificationSettingsPage"
    title: "Notifications"
    subtitle: "Choose what Zelvor tells you about, and where."
}
