import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The suggestions for the word at the caret, by section under a hairline, at one fixed height
// whether there are none or many; the highlighted chip is kept in view.
ColumnLayout {
    id: list

    required property MacQuickAddView view

    spacing: 0

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.color.withOpacity(Theme.color.border, 0.6)
    }
    ListView {
        id: rows

        objectName: "quickAddSuggestions"
        Layout.fillWidth: true
        Layout.preferredHeight: 2 * Theme.metrics.scaled(8)
                                + 3 * (Theme.metrics.scaled(30) + Theme.metrics.scaled(22) + Theme.metrics.scaled(4))
        clip: true
        model: list.view.suggestions
        spacing: Theme.metrics.scaled(4)
        topMargin: Theme.metrics.scaled(8)
        bottomMargin: Theme.metrics.scaled(8)
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: list.view.suggestionIndex
        highlightFollowsCurrentItem: false
        onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
        delegate: Column {
            id: entry

            required property int index
            required property string key
            required property string label
            required property string detail
            required property string symbol
            required property string badge
            required property string dotColor
            required property string section
            required property bool isFirstInSection
            required property bool isSelected
            required property bool usesRouteGlyph
            required property bool isPerson
            required property string personName
            required property string personEmail
            required property string personAvatar

            width: ListView.view.width
            spacing: Theme.metrics.scaled(4)

            RowLayout {
                visible: entry.isFirstInSection
                width: parent.width

                MacQuickAddGroupLabel {
                    title: entry.section
                }
                Item { Layout.fillWidth: true }
                MacQuickAddGroupLabel {
                    visible: entry.index === 0
                    title: "Return to apply"
                }
            }
            MacQuickAddSuggestionChip {
                index: entry.index
                key: entry.key
                label: entry.label
                detail: entry.detail
                symbol: entry.symbol
                badge: entry.badge
                dotColor: entry.dotColor
                isSelected: entry.isSelected
                usesRouteGlyph: entry.usesRouteGlyph
                isPerson: entry.isPerson
                personName: entry.personName
                personEmail: entry.personEmail
                personAvatar: entry.personAvatar
                onHoveredChip: index => list.view.highlightSuggestion(index)
                onChosen: index => list.view.applySuggestionAt(index)
            }
        }
    }
}
