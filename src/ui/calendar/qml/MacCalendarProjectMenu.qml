import QtQuick
import QtQuick.Controls
import Zelvor

// The project choices of one event as a menu: "No project", then the team projects under their
// group headings (another organisation's with the "EXT" badge); the current choice is disabled.
// It is filled from the rows its owner computed each time it opens.
Menu {
    id: root

    property var rows: []

    signal projectChosen(string projectId)
    signal noProjectChosen()

    delegate: MacPlainMenuItem {}
    palette.window: Theme.color.popoverBackground
    palette.base: Theme.color.popoverBackground
    palette.windowText: Theme.color.textPrimary
    palette.text: Theme.color.textPrimary
    palette.light: Theme.color.hoverFill
    palette.midlight: Theme.color.hoverFill
    palette.mid: Theme.color.border
    palette.dark: Theme.color.textSecondary

    function fill() {
        while (count > 0)
            removeItem(itemAt(0))
        for (let i = 0; i < rows.length; ++i) {
            const row = rows[i]
            if (row.kind === "divider")
                addItem(separator.createObject(contentItem))
            else if (row.kind === "heading")
                addItem(heading.createObject(contentItem, { row: row }))
            else
                addItem(choice.createObject(contentItem, { row: row }))
        }
    }
    onAboutToShow: fill()

    property Component separator: Component { MacDividerMenuSeparator {} }
    property Component heading: Component {
        MacPlainMenuItem {
            id: headingItem
            property var row
            enabled: false
            Accessible.name: DesignText.groupHeadingName(row.text, row.isExternal)
            contentItem: Row {
                spacing: Theme.metrics.scaled(4)
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: headingItem.row.text
                    textFormat: Text.PlainText
                    color: Theme.color.textSecondary
                    font.weight: Font.DemiBold
                    Accessible.ignored: true
                }
                MacTintedPill {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: headingItem.row.isExternal
                    text: "EXT"
                }
            }
        }
    }
    property Component choice: Component {
        MacPlainMenuItem {
            property var row
            objectName: "calendarProjectMenu." + (row.kind === "noProject" ? "none" : row.text)
            text: row.text
            enabled: row.enabled
            onTriggered: row.kind === "noProject" ? root.noProjectChosen() : root.projectChosen(row.projectId)
        }
    }
}
