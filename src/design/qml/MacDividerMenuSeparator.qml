import QtQuick
import QtQuick.Controls
import Zelvor

// A menu's separator in the theme's divider colour: the stock one draws with the control palette,
// which stays light in the dark appearance.
MenuSeparator {
    contentItem: Rectangle {
        implicitWidth: Theme.metrics.scaled(188)
        implicitHeight: 1
        color: Theme.color.divider
    }
}
