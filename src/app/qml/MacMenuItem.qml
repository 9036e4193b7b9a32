import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// An item of a menu-bar menu in the theme's colours: its title, greyed while disabled, and its
// Ctrl shortcut on the right.
MacPlainMenuItem {
    id: item

    // The shortcut shown; an action's own by default.
    property string shortcutText: item.action && item.action.shortcut ? String(item.action.shortcut) : ""

    font.family: Theme.textFontFamily
    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
    implicitWidth: Math.max(Theme.metrics.scaled(220), implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Theme.metrics.scaled(28)
    leftPadding: Theme.metrics.scaled(10)
    rightPadding: Theme.metrics.scaled(10)

    // No menu-bar command is checkable or opens a submenu: no check mark or arrow is made.
    indicator: null
    arrow: null

    contentItem: RowLayout {
        spacing: Theme.metrics.scaled(16)

        Text {
            Layout.fillWidth: true
            text: item.text
            textFormat: Text.PlainText
            font: item.font
            elide: Text.ElideRight
            color: item.enabled ? Theme.color.textPrimary : Theme.color.textSecondary
            opacity: item.enabled ? 1 : 0.7
        }
        Text {
            visible: item.shortcutText.length > 0
            text: item.shortcutText
            textFormat: Text.PlainText
            font: item.font
            color: Theme.color.textSecondary
            opacity: item.enabled ? 1 : 0.7
        }
    }

    background: Rectangle {
        color: item.down ? Theme.color.subtleFill : item.highlighted && item.enabled ? Theme.color.hoverFill : "transparent"
        radius: Theme.metrics.scaled(4)
    }
}
