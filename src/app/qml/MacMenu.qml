import QtQuick
import QtQuick.Controls
import Zelvor

// A menu of the menu bar in the theme's colours; its actions become MacMenuItems. (A menu's
// items do not take the bar's palette, so the colours are the theme's own.)
Menu {
    id: menu

    delegate: MacMenuItem {}

    background: Rectangle {
        implicitWidth: Theme.metrics.scaled(220)
        color: Theme.color.popoverBackground
        border.color: Theme.color.border
        radius: Theme.metrics.scaled(6)
    }
}
