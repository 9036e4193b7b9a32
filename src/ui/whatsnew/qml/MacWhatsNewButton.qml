import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The megaphone that opens the release notes; a dot marks notes newer than those marked read.
ToolButton {
    id: button

    readonly property MacWhatsNewState whatsNew: MacApp.whatsNew

    objectName: "whatsNewButton"
    implicitWidth: Theme.metrics.scaled(24)
    implicitHeight: Theme.metrics.scaled(24)
    Accessible.name: whatsNew.buttonLabel
    MacToolTip {
        text: button.whatsNew.buttonLabel
        shown: button.hovered
        delay: 0
    }
    onClicked: popover.visible ? popover.close() : popover.open()
    background: Item {}
    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            name: "megaphone"
            size: Theme.metrics.scaled(14)
            color: Theme.color.textSecondary
        }
        Rectangle {
            visible: button.whatsNew.hasUnread
            width: Theme.metrics.scaled(6)
            height: width
            radius: width / 2
            color: Theme.color.destructive
            x: parent.width / 2 + Theme.metrics.scaled(4)
            y: Theme.metrics.scaled(1)
        }
    }

    Popup {
        id: popover

        y: button.height
        width: Theme.metrics.scaled(420)
        padding: 0
        background: Rectangle {
            color: Theme.color.popoverBackground
            border.color: Theme.color.border
            radius: Theme.metrics.scaled(8)
        }
        // The notes are made when first opened, not with the window.
        onAboutToShow: panel.active = true
        contentItem: Loader {
            id: panel

            active: false
            sourceComponent: Component {
                MacWhatsNewPanel {}
            }
        }
    }
}
