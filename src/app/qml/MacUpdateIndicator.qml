import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// Shown while a newer version is available: a button that opens a popover with Install.
ToolButton {
    id: indicator

    readonly property MacAppUpdateChecker updates: MacApp.updates

    visible: updates.isUpdateAvailable
    implicitWidth: visible ? Theme.metrics.scaled(24) : 0
    implicitHeight: Theme.metrics.scaled(24)
    Accessible.name: updates.indicatorLabel
    MacToolTip {
        text: indicator.updates.indicatorLabel
        shown: indicator.hovered
        delay: 0
    }
    onClicked: updates.isPopoverPresented = !updates.isPopoverPresented
    contentItem: SymbolIcon {
        name: "arrow.down.circle"
        size: Theme.metrics.scaled(14)
        color: Theme.color.accent
    }
    background: Item {}

    Popup {
        y: indicator.height
        visible: indicator.updates.isPopoverPresented
        onClosed: indicator.updates.isPopoverPresented = false
        width: Theme.metrics.scaled(260)
        padding: 0
        background: Rectangle {
            color: Theme.color.popoverBackground
            border.color: Theme.color.border
            radius: Theme.metrics.scaled(8)
        }
        contentItem: ColumnLayout {
            spacing: Theme.metrics.scaled(4)

            Text {
                Layout.topMargin: Theme.metrics.scaled(12)
                Layout.leftMargin: Theme.metrics.scaled(16)
                text: "Update available"
                textFormat: Text.PlainText
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.metrics.scaled(16)
                Layout.rightMargin: Theme.metrics.scaled(16)
                text: indicator.updates.popoverText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            MacAlertButton {
                Layout.topMargin: Theme.metrics.scaled(2)
                Layout.leftMargin: Theme.metrics.scaled(16)
                Layout.bottomMargin: Theme.metrics.scaled(12)
                text: "Install"
                prominent: true
                onClicked: indicator.updates.installUpdate()
            }
        }
    }
}
