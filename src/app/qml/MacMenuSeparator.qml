import QtQuick
import QtQuick.Controls
import Zelvor

// The line between groups of a menu-bar menu, in the theme's divider colour.
MenuSeparator {
    contentItem: Rectangle {
        implicitWidth: Theme.metrics.scaled(200)
        implicitHeight: 1
        color: Theme.color.divider
    }
}
