import QtQuick
import QtQuick.Controls
import Zelvor

// A settings page: its title and subtitle, then its groups 24 apart, scrolling together on the
// page background.
ScrollView {
    id: root

    property string title
    property string subtitle
    default property alias content: stack.data

    contentWidth: availableWidth
    ScrollBar.vertical.policy: ScrollBar.AsNeeded
    background: Rectangle { color: Theme.color.pageBackground }

    Column {
        id: stack
        objectName: "settingsPage.stack"
        x: Theme.metrics.scaled(24)
        y: Theme.metrics.scaled(24)
        width: root.availableWidth - 2 * Theme.metrics.scaled(24)
        spacing: Theme.metrics.scaled(24)

        Column {
            objectName: "settingsPage.header"
            width: parent.width
            spacing: Theme.metrics.scaled(2)

            Text {
                objectName: "settingsPage.title"
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(20) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "settingsPage.subtitle"
                width: parent.width
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            }
        }
    }

    // The bottom padding: the scrolled height runs 32 past the last group.
    contentHeight: stack.y + stack.implicitHeight + Theme.metrics.scaled(32)
}
