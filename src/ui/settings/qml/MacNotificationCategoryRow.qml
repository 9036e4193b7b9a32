import QtQuick
import QtQuick.Controls
import Zelvor

// One category of the Notifications tab with its switch, and the divider under all but the
// last. The switch's value, whether it may change and its help come from the editor.
Column {
    id: row

    property var modelData: ({})
    property bool isEmail: false
    property MacNotificationSettingsEditor editor

    width: parent ? parent.width : implicitWidth

    MacSettingsRow {
        symbol: row.modelData.symbol
        title: row.modelData.title
        detail: row.modelData.detail
        trailing: Switch {
            id: toggle

            objectName: (row.isEmail ? "notifications.email." : "notifications.category.") + row.modelData.key
            checked: row.modelData.isOn
            enabled: row.modelData.enabled
            Accessible.name: row.modelData.title
            Accessible.description: row.modelData.help
            onToggled: {
                row.editor.setPreference(row.modelData.key, row.isEmail, checked)
                // The editor's value wins over the click (a refused change leaves it as it was).
                checked = Qt.binding(() => row.modelData.isOn)
            }

            HoverHandler { id: hover }
            MacToolTip {
                text: row.modelData.help
                shown: hover.hovered
            }
        }
    }
    MacSettingsDivider {
        visible: !row.modelData.isLast
        inset: Theme.metrics.scaled(16) + Theme.metrics.scaled(28) + Theme.metrics.scaled(12)
    }
}
