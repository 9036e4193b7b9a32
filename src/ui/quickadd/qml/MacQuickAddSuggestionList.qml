import QtQuick
import QtQuick.Controls
import Zelvor

// The suggestions for the word at the caret under a hairline, at one fixed height whether there
// are none or many: a block per section, its heading over a wrapping flow of chips. The chip the
// keyboard or the pointer highlights is brought to the middle of the view.
Column {
    id: list

    required property MacQuickAddView view

    spacing: 0

    Rectangle {
        width: list.width
        height: 1
        color: Theme.color.withOpacity(Theme.color.border, 0.6)
    }
    Flickable {
        id: scroller

        objectName: "quickAddSuggestions"
        // The number of suggestions shown.
        readonly property int count: list.view.suggestionCount

        // Centres the chip vertically, within the scrollable range.
        function reveal(chip: Item) {
            contentY = ScrollPosition.centredContentY(chip.mapToItem(blocks, 0, 0).y, chip.height, height, contentHeight)
        }

        width: list.width
        height: 2 * Theme.metrics.scaled(8) + 3 * (Theme.metrics.scaled(30) + Theme.metrics.scaled(22)
                                                    + Theme.metrics.scaled(4))
        clip: true
        contentWidth: width
        contentHeight: blocks.implicitHeight + 2 * Theme.metrics.scaled(8)
        boundsBehavior: Flickable.StopAtBounds
        property bool animates: true

        Behavior on contentY {
            enabled: scroller.animates
            MotionNumberAnimation {}
        }

        Connections {
            target: list.view

            // A new list starts at its top, at once.
            function onSuggestionsShown() {
                scroller.animates = false
                scroller.contentY = 0
                scroller.animates = true
            }
        }

        Column {
            id: blocks

            y: Theme.metrics.scaled(8)
            width: scroller.width
            spacing: Theme.metrics.scaled(8)

            Repeater {
                // One block per kind of suggestion: five at most.
                model: list.view.suggestionBlocks

                Column {
                    id: block

                    required property string heading
                    required property bool showsReturnHint
                    required property bool isPeople
                    required property MacQuickAddRowModel rows

                    objectName: "quickAddSuggestionBlock." + heading
                    width: blocks.width
                    spacing: Theme.metrics.scaled(4)

                    Item {
                        width: block.width
                        height: sectionLabel.implicitHeight

                        MacQuickAddGroupLabel {
                            id: sectionLabel

                            title: block.heading
                        }
                        MacQuickAddGroupLabel {
                            visible: block.showsReturnHint
                            anchors.right: parent.right
                            anchors.baseline: sectionLabel.baseline
                            title: "Return to apply"
                        }
                    }
                    MacChipFlow {
                        objectName: "quickAddSuggestionFlow." + block.heading
                        width: block.width
                        height: implicitHeight
                        spacing: Theme.metrics.scaled(4)
                        lineSpacing: Theme.metrics.scaled(4)

                        Repeater {
                            model: block.isPeople ? block.rows : null

                            MacSuggestionChip {
                                id: person

                                required property string key
                                required label
                                required badge
                                required property bool isSelected
                                required property string personName
                                required property string personEmail
                                required property string personAvatar

                                objectName: "quickAddSuggestion." + key
                                name: personName
                                email: personEmail
                                avatar: personAvatar
                                isHighlighted: isSelected
                                onIsHighlightedChanged: if (isHighlighted) scroller.reveal(person)
                                onEntered: list.view.highlightSuggestionWithKey(key)
                                onClicked: list.view.applySuggestionWithKey(key)
                            }
                        }
                        Repeater {
                            model: block.isPeople ? null : block.rows

                            MacQuickAddActionChip {
                                id: action

                                required property string key
                                required label
                                required detail
                                required symbol
                                required badge
                                required dotColor
                                required showsFullLabel
                                required usesRouteGlyph
                                required property bool isSelected

                                objectName: "quickAddSuggestion." + key
                                isHighlighted: isSelected
                                onIsHighlightedChanged: if (isHighlighted) scroller.reveal(action)
                                onEntered: list.view.highlightSuggestionWithKey(key)
                                onClicked: list.view.applySuggestionWithKey(key)
                            }
                        }
                    }
                }
            }
        }
    }
}
