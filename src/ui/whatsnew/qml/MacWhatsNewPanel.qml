import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The release notes: a header, the days newest first, and "Mark all as read".
ColumnLayout {
    id: panel

    readonly property MacWhatsNewState whatsNew: MacApp.whatsNew

    spacing: 0

    ColumnLayout {
        Layout.fillWidth: true
        Layout.margins: Theme.metrics.scaled(16)
        Layout.topMargin: Theme.metrics.scaled(12)
        Layout.bottomMargin: Theme.metrics.scaled(12)
        spacing: Theme.metrics.scaled(2)

        Text {
            text: "What's New"
            textFormat: Text.PlainText
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            font.weight: Font.Medium
        }
        Text {
            text: "Release notes for Zelvor, newest first."
            textFormat: Text.PlainText
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
            font.weight: Font.Medium
        }
    }

    Rectangle { Layout.fillWidth: true; height: 1; color: Theme.color.border; opacity: 0.6 }

    ListView {
        id: days

        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(contentHeight, Theme.metrics.scaled(420))
        clip: true
        model: panel.whatsNew
        ScrollBar.vertical: ScrollBar {}
        delegate: MacWhatsNewDaySection {
            width: ListView.view.width
        }
        footer: Item { height: Theme.metrics.scaled(12) }
    }

    Rectangle { Layout.fillWidth: true; height: 1; color: Theme.color.border; opacity: 0.6 }

    ItemDelegate {
        Layout.fillWidth: true
        enabled: panel.whatsNew.hasUnread
        leftPadding: Theme.metrics.scaled(16)
        topPadding: Theme.metrics.scaled(12)
        bottomPadding: Theme.metrics.scaled(12)
        MacToolTip {
            text: panel.whatsNew.footerTooltip
            shown: parent.hovered
            delay: 0
        }
        Accessible.name: "Mark all as read"
        Accessible.description: panel.whatsNew.footerTooltip
        onClicked: panel.whatsNew.markAllRead()
        background: Item {}
        contentItem: Text {
            text: "Mark all as read"
            textFormat: Text.PlainText
            color: panel.whatsNew.hasUnread ? Theme.color.accent : Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
            font.weight: Font.Medium
        }
    }
}
