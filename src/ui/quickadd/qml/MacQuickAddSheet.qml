import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The quick-add composer's sheet: the title with its token suggestions, the chips of the draft,
// the notice of removed people, the status line and the footer. Every text and rule comes from
// the composer (`host.view`); the sheet lays them out and forwards the keys. The composer closes
// the sheet through the shell when it is done.
MacSheet {
    id: sheet

    required property QtObject shell

    objectName: "quickAddSheet"
    width: Theme.metrics.scaled(520)
    padding: Theme.metrics.scaled(20)
    background: Rectangle {
        radius: Theme.metrics.scaled(12)
        color: Theme.color.pageBackground
        border.color: Theme.color.border
        border.width: 1
    }
    onOpened: host.open(sheet.shell)
    onClosed: host.close()

    MacQuickAddHost {
        id: host
    }

    contentItem: Loader {
        active: host.isOpen
        sourceComponent: composer
        focus: true
    }

    Component {
        id: composer

        ColumnLayout {
            id: column

            readonly property MacQuickAddView view: host.view

            spacing: Theme.metrics.scaled(12)
            Keys.onEscapePressed: column.view.cancelRequest()
            Component.onCompleted: titleField.focusTitle()

            RowLayout {
                Layout.fillWidth: true

                MacQuickAddGroupLabel {
                    title: "New Task"
                    topPadding: 0
                }
                Item { Layout.fillWidth: true }
                BusyIndicator {
                    objectName: "quickAddBusy"
                    visible: column.view.isBusy
                    running: visible
                    implicitWidth: Theme.metrics.scaled(16)
                    implicitHeight: Theme.metrics.scaled(16)
                }
            }

            MacQuickAddTitleField {
                id: titleField

                Layout.fillWidth: true
                view: column.view
            }

            MacChipFlow {
                objectName: "quickAddChips"
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(4)
                lineSpacing: Theme.metrics.scaled(4)

                MacQuickAddChip {
                    id: projectChip

                    objectName: "quickAddProjectChip"
                    symbol: "folder"
                    label: column.view.projectLabel
                    isSet: column.view.projectSet
                    badge: column.view.projectBadge
                    help: column.view.projectHelp
                    interactive: column.view.projectInteractive
                    onClicked: if (interactive) projectPicker.open()

                    MacQuickAddProjectPicker {
                        id: projectPicker

                        anchorItem: projectChip
                        view: column.view
                    }
                }
                MacQuickAddChip {
                    id: assigneeChip

                    objectName: "quickAddAssigneeChip"
                    visible: column.view.showsAssigneeChip
                    enabled: column.view.assigneeEnabled
                    symbol: "person.2"
                    label: column.view.assigneeLabel
                    isSet: column.view.assigneeSet
                    help: column.view.assigneeHelp
                    interactive: column.view.assigneeInteractive
                    onClicked: if (interactive) assigneePicker.open()

                    MacQuickAddAssigneePicker {
                        id: assigneePicker

                        anchorItem: assigneeChip
                        view: column.view
                    }
                }
                MacQuickAddChip {
                    id: dueChip

                    objectName: "quickAddDueChip"
                    symbol: "calendar"
                    label: column.view.dueLabel
                    isSet: column.view.dueSet
                    help: "When this is due"
                    onClicked: dueEditor.open()

                    MacQuickAddDueEditor {
                        id: dueEditor

                        anchorItem: dueChip
                        view: column.view
                    }
                }
                MacQuickAddChip {
                    id: repeatChip

                    objectName: "quickAddRepeatChip"
                    enabled: column.view.repeatEnabled
                    symbol: "repeat"
                    label: column.view.repeatLabel
                    isSet: column.view.repeatSet
                    help: column.view.repeatHelp
                    onClicked: repeatMenu.popup(repeatChip, 0, repeatChip.height)

                    Menu {
                        id: repeatMenu

                        MenuItem {
                            text: "Does not repeat"
                            onTriggered: column.view.setRepeat("")
                        }
                        MacDividerMenuSeparator {}
                        MenuItem {
                            text: "Daily"
                            onTriggered: column.view.setRepeat("daily")
                        }
                        MenuItem {
                            text: "Weekly"
                            onTriggered: column.view.setRepeat("weekly")
                        }
                        MenuItem {
                            text: "Every two weeks"
                            onTriggered: column.view.setRepeat("biweekly")
                        }
                        MenuItem {
                            text: "Monthly"
                            onTriggered: column.view.setRepeat("monthly")
                        }
                        MenuItem {
                            text: "Yearly"
                            onTriggered: column.view.setRepeat("yearly")
                        }
                    }
                }
                MacQuickAddChip {
                    id: noteChip

                    objectName: "quickAddNoteChip"
                    symbol: "doc.text"
                    label: "Note"
                    isSet: column.view.noteSet
                    help: column.view.noteHelp
                    onClicked: noteEditor.open()

                    MacQuickAddNoteEditor {
                        id: noteEditor

                        anchorItem: noteChip
                        view: column.view
                    }
                }
                Repeater {
                    // A draft goes to a handful of lanes at most.
                    model: column.view.laneChips

                    MacQuickAddChip {
                        required property string key
                        required label
                        required property string detail
                        required property bool isInteractive

                        objectName: "quickAddLaneChip." + key
                        symbol: "list.number"
                        isSet: true
                        help: detail
                        usesRouteGlyph: true
                        interactive: isInteractive
                        onClicked: column.view.clearLane(key)
                    }
                }
            }

            MacQuickAddSuggestionList {
                Layout.fillWidth: true
                view: column.view
            }

            Text {
                objectName: "quickAddNotice"
                visible: text.length > 0
                Layout.fillWidth: true
                text: column.view.notice
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "quickAddStatus"
                visible: text.length > 0
                Layout.fillWidth: true
                text: column.view.status
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.destructive
                font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(8)

                Item { Layout.fillWidth: true }
                MacAlertButton {
                    objectName: "quickAddCancel"
                    text: "Cancel"
                    enabled: column.view.canCancel
                    onClicked: column.view.cancelRequest()
                }
                MacAlertButton {
                    objectName: "quickAddSubmit"
                    text: "Add Task"
                    prominent: true
                    enabled: column.view.canAdd
                    onClicked: column.view.submitRequest()
                }
            }

            MacAlert {
                objectName: "quickAddDiscard"
                visible: column.view.isDiscardConfirmPresented
                title: "Discard this task?"
                text: "What you have typed will not be saved."
                acceptText: "Discard"
                rejectText: "Keep Editing"
                onAnswered: accepted => accepted ? column.view.discard() : column.view.keepEditing()
            }
        }
    }
}
