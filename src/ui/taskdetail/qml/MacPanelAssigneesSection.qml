import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The assignees of the task: chips with a remove button on hover, the picker of people who may
// be assigned, and the ping button with the last ping's outcome.
ColumnLayout {
    id: root

    required property MacTaskDetailPanelController controller

    objectName: "panelSection.assignees"
    spacing: 0
    Layout.fillWidth: true

    MacSectionBand {
        Layout.fillWidth: true
        accent: Theme.sectionAccent.assignees
        symbol: "person.2"
        title: "Assignees"
        trailing: MacSectionAddButton {
            id: addButton
            objectName: "panelSection.assignees.add"
            help: "Assign a teammate"
            onClicked: root.controller.assigneePickerOpen = true
            Popup {
                id: picker
                objectName: "panelSection.assignees.picker"
                // Takes the keyboard while open, so Escape closes it.
                focus: true
                readonly property bool isEmpty: root.controller.assigneePicker.count === 0
                y: addButton.height + Theme.metrics.scaled(4)
                x: -width + addButton.width
                padding: isEmpty ? Theme.metrics.scaled(12) : 0
                readonly property bool wanted: root.controller.assigneePickerOpen
                onWantedChanged: wanted ? open() : close()
                onClosed: root.controller.assigneePickerOpen = false
                background: Rectangle {
                    color: Theme.color.popoverBackground
                    radius: Theme.metrics.scaled(8)
                    border.width: 1
                    border.color: Theme.color.border
                }
                contentItem: Item {
                    implicitWidth: picker.isEmpty ? emptyText.width : Theme.metrics.scaled(300)
                    implicitHeight: picker.isEmpty ? emptyText.implicitHeight
                                                   : Theme.metrics.scaled(root.controller.assigneePickerHeight)
                    Text {
                        id: emptyText
                        objectName: "panelSection.assignees.pickerEmpty"
                        visible: picker.isEmpty
                        width: Math.min(implicitWidth, Theme.metrics.scaled(220))
                        text: "Nobody can be assigned on this project yet."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                        color: Theme.color.textSecondary
                    }
                    ListView {
                        objectName: "panelSection.assignees.pickerList"
                        anchors.fill: parent
                        visible: count > 0
                        clip: true
                        topMargin: Theme.metrics.scaled(4)
                        bottomMargin: Theme.metrics.scaled(4)
                        boundsBehavior: Flickable.StopAtBounds
                        model: root.controller.assigneePicker
                        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                        delegate: MacPanelAssigneePickerRow {
                            width: ListView.view.width
                            onToggled: root.controller.toggleAssignee(personId)
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "panelSection.assignees.chipsRow"
        Layout.fillWidth: true
        Layout.preferredHeight: body.implicitHeight + 2 * Theme.metrics.scaled(10)
        visible: root.controller.hasAssigneeChips
        color: Theme.color.withOpacity(Theme.color.subtleFill, 0.25)

        ColumnLayout {
            id: body
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: Theme.metrics.scaled(20)
            anchors.rightMargin: Theme.metrics.scaled(20)
            spacing: Theme.metrics.scaled(6)

            Flow {
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(6)
                Repeater {
                    model: root.controller.assignees
                    delegate: Rectangle {
                        id: chip
                        required property var modelData
                        objectName: "assigneeChip." + modelData.id
                        implicitWidth: chipRow.implicitWidth + Theme.metrics.scaled(6)
                        implicitHeight: chipRow.implicitHeight + Theme.metrics.scaled(4)
                        radius: height / 2
                        color: Theme.color.surface
                        border.width: 1
                        border.color: Theme.color.withOpacity(Theme.color.divider, 0.6)
                        HoverHandler { id: chipHover }
                        RowLayout {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: Theme.metrics.scaled(4)
                            MacAvatarBadge {
                                name: chip.modelData.name
                                avatar: chip.modelData.avatar
                                size: Theme.metrics.scaled(20)
                            }
                            Text {
                                text: chip.modelData.name
                                textFormat: Text.PlainText
                                font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                                font.weight: Font.Medium
                                color: Theme.color.textPrimary
                            }
                            MacPressableButton {
                                help: MacTaskDetailTexts.removeAssigneeHelp(chip.modelData.name)
                                Accessible.name: help
                                opacity: chipHover.hovered ? 1 : 0
                                enabled: chipHover.hovered
                                onClicked: root.controller.removeAssignee(chip.modelData.id)
                                contentItem: SymbolIcon {
                                    name: "xmark"
                                    size: Theme.metrics.scaled(8)
                                    weight: Font.Bold
                                    color: Theme.color.textSecondary
                                }
                            }
                        }
                    }
                }
            }

            RowLayout {
                spacing: Theme.metrics.scaled(8)
                MacPressableButton {
                    objectName: "panelSection.assignees.ping"
                    enabled: !root.controller.viewModel || !root.controller.viewModel.isPinging
                    help: "Ping assignees for an update"
                    Accessible.name: "Ping"
                    onClicked: root.controller.ping()
                    contentItem: Rectangle {
                        implicitWidth: pingRow.implicitWidth + 2 * Theme.metrics.scaled(8)
                        implicitHeight: Theme.metrics.scaled(22)
                        radius: height / 2
                        color: Theme.color.surface
                        border.width: 1
                        border.color: Theme.color.withOpacity(Theme.color.divider, 0.6)
                        RowLayout {
                            id: pingRow
                            anchors.centerIn: parent
                            spacing: Theme.metrics.scaled(4)
                            SymbolIcon { name: "bell"; size: Theme.metrics.scaled(11); color: Theme.color.textPrimary }
                            Text {
                                text: MacTaskDetailTexts.pingTitle(root.controller.viewModel ? root.controller.viewModel.isPinging : false)
                                textFormat: Text.PlainText
                                font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                                font.weight: Font.Medium
                                color: Theme.color.textPrimary
                            }
                        }
                    }
                }
                Text {
                    objectName: "panelSection.assignees.pingStatus"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.controller.viewModel ? root.controller.viewModel.pingMessage : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                    color: root.controller.viewModel && root.controller.viewModel.pingFailed
                           ? Theme.color.destructive : Theme.color.textSecondary
                }
            }
        }
    }
}
