import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The new-event sheet: a title, when it happens, its project and people, and notes. The draft
// and every rule are its composer state's; while the event is being saved the sheet cannot be
// dismissed. Unsaved input asks before it is thrown away.
Popup {
    id: root

    required property MacCalendarComposerState composer

    objectName: "calendarComposer"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    // Escape and Cancel go through the composer, which asks first when something was typed and
    // refuses while saving.
    closePolicy: Popup.NoAutoClose
    width: Theme.metrics.scaled(520)
    padding: Theme.metrics.scaled(20)
    background: Rectangle {
        color: Theme.isDark ? "#19191C" : "#FAFAFA"
        radius: Theme.metrics.scaled(12)
        border.width: 1
        border.color: Theme.color.border
    }
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.25) }
    // The page lets the sheet go while it is open when the request ends.
    MacCloseOnDestruction { popup: root }

    Shortcut {
        sequence: "Escape"
        enabled: root.opened && !discard.visible
        onActivated: root.composer.cancel()
    }

    component Chip: MacPressableButton {
        id: chip
        property string symbol
        property string label
        property bool isSet
        property string badge
        Accessible.name: label
        contentItem: Row {
            spacing: Theme.metrics.scaled(4)
            leftPadding: Theme.metrics.scaled(8)
            rightPadding: Theme.metrics.scaled(8)
            topPadding: Theme.metrics.scaled(4)
            bottomPadding: Theme.metrics.scaled(4)
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: chip.symbol
                size: Theme.metrics.scaled(11)
                color: chip.isSet ? Theme.color.accent : Theme.color.textSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.label
                textFormat: Text.PlainText
                color: chip.isSet ? Theme.color.textPrimary : Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            MacTintedPill {
                anchors.verticalCenter: parent.verticalCenter
                visible: chip.badge.length > 0
                text: chip.badge
            }
        }
        background: Rectangle {
            radius: height / 2
            color: chip.isSet ? Theme.color.accentWash : Theme.color.chipFill
            border.width: 1
            border.color: Theme.color.faintBorder
        }
    }
    component ChipPopup: Popup {
        y: parent ? parent.height + Theme.metrics.scaled(4) : 0
        padding: 0
        background: Rectangle {
            color: Theme.color.popoverBackground
            radius: Theme.metrics.scaled(10)
            border.width: 1
            border.color: Theme.color.border
        }
    }

    // A row of the project picker: the Workspace row, or a project with its colour dot.
    component ProjectChoice: MacPressableButton {
        id: choice
        property bool isWorkspace: false
        property color dotColor: "transparent"
        property bool isChosen: false
        width: ListView.view ? ListView.view.width : 0
        height: Theme.metrics.scaled(28)
        Accessible.name: text
        contentItem: RowLayout {
            spacing: Theme.metrics.scaled(8)
            Item { implicitWidth: Theme.metrics.scaled(4) }
            Rectangle {
                visible: !choice.isWorkspace
                implicitWidth: 8
                implicitHeight: 8
                radius: 4
                color: choice.dotColor
            }
            SymbolIcon {
                visible: choice.isWorkspace
                name: "building.2"
                size: Theme.metrics.scaled(10)
                color: Theme.color.textSecondary
            }
            Text {
                Layout.fillWidth: true
                text: choice.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            SymbolIcon {
                visible: choice.isChosen
                name: "checkmark"
                size: Theme.metrics.scaled(10)
                weight: Font.DemiBold
                color: Theme.color.accent
            }
            Item { implicitWidth: Theme.metrics.scaled(8) }
        }
    }

    contentItem: ColumnLayout {
        spacing: Theme.metrics.scaled(12)

        RowLayout {
            Layout.fillWidth: true
            Text {
                text: "NEW EVENT"
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
                font.letterSpacing: Theme.metrics.tracking(1.4)
            }
            Item { Layout.fillWidth: true }
            BusyIndicator {
                objectName: "calendarComposer.saving"
                visible: root.composer.isSaving
                running: visible
                implicitWidth: Theme.metrics.scaled(16)
                implicitHeight: Theme.metrics.scaled(16)
            }
        }
        TextField {
            id: titleField
            objectName: "calendarComposer.title"
            Layout.fillWidth: true
            placeholderText: "What is happening?"
            text: root.composer.title
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            color: Theme.color.textPrimary
            onTextEdited: root.composer.title = text
            onAccepted: root.composer.create()
            Component.onCompleted: forceActiveFocus()
            Accessible.name: "Title"
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(4)
            Chip {
                id: timeChip
                objectName: "calendarComposer.when"
                symbol: "calendar"
                label: root.composer.whenSummary
                isSet: true
                help: "When this happens"
                onClicked: whenPopup.open()
                ChipPopup {
                    id: whenPopup
                    contentItem: ColumnLayout {
                        width: Theme.metrics.scaled(300)
                        spacing: Theme.metrics.scaled(12)
                        CheckBox {
                            objectName: "calendarComposer.allDay"
                            Layout.leftMargin: Theme.metrics.scaled(12)
                            Layout.topMargin: Theme.metrics.scaled(12)
                            text: "All day"
                            checked: root.composer.isAllDay
                            onToggled: root.composer.isAllDay = checked
                        }
                        Repeater {
                            model: [{ title: "Starts", isStart: true }, { title: "Ends", isStart: false }]
                            delegate: RowLayout {
                                id: whenRow
                                required property var modelData
                                Layout.leftMargin: Theme.metrics.scaled(12)
                                Layout.rightMargin: Theme.metrics.scaled(12)
                                spacing: Theme.metrics.scaled(8)
                                Text {
                                    text: whenRow.modelData.title
                                    textFormat: Text.PlainText
                                    color: Theme.color.textPrimary
                                    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                                }
                                Item { Layout.fillWidth: true; Layout.minimumWidth: Theme.metrics.scaled(8) }
                                MacCalendarDateField {
                                    objectName: "calendarComposer." + (whenRow.modelData.isStart ? "startDay" : "endDay")
                                    label: whenRow.modelData.title
                                    day: whenRow.modelData.isStart ? root.composer.startDay : root.composer.endDay
                                    dayText: whenRow.modelData.isStart ? root.composer.startDayText : root.composer.endDayText
                                    minimumDay: whenRow.modelData.isStart ? new Date(NaN) : root.composer.startDay
                                    onPicked: (day) => {
                                        if (whenRow.modelData.isStart)
                                            root.composer.startDay = day
                                        else
                                            root.composer.endDay = day
                                    }
                                }
                                ComboBox {
                                    objectName: "calendarComposer." + (whenRow.modelData.isStart ? "startTime" : "endTime")
                                    visible: !root.composer.isAllDay
                                    Layout.preferredWidth: Theme.metrics.scaled(92)
                                    model: whenRow.modelData.isStart ? root.composer.slotLabels : root.composer.endSlots
                                    textRole: whenRow.modelData.isStart ? "" : "text"
                                    currentIndex: whenRow.modelData.isStart ? root.composer.startSlot : root.composer.endSlot
                                    Accessible.name: whenRow.modelData.title + " time"
                                    onActivated: (index) => whenRow.modelData.isStart
                                        ? root.composer.chooseStartSlot(index) : root.composer.chooseEndSlot(index)
                                    delegate: ItemDelegate {
                                        required property var modelData
                                        required property int index
                                        width: ListView.view ? ListView.view.width : implicitWidth
                                        text: typeof modelData === "string" ? modelData : modelData.text
                                        enabled: typeof modelData === "string" ? true : modelData.enabled
                                    }
                                }
                            }
                        }
                        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.color.divider }
                        MacPushButton {
                            objectName: "calendarComposer.whenDone"
                            Layout.alignment: Qt.AlignRight
                            Layout.rightMargin: Theme.metrics.scaled(12)
                            Layout.bottomMargin: Theme.metrics.scaled(12)
                            text: "Done"
                            onClicked: whenPopup.close()
                        }
                    }
                }
            }
            Chip {
                objectName: "calendarComposer.project"
                symbol: "folder"
                label: root.composer.projectChipLabel
                isSet: root.composer.isProjectSet
                badge: root.composer.projectChipBadge
                help: root.composer.projectChipHelp
                onClicked: projectPopup.open()
                ChipPopup {
                    id: projectPopup
                    contentItem: ColumnLayout {
                        width: Theme.metrics.scaled(300)
                        spacing: 0
                        TextField {
                            objectName: "calendarComposer.projectSearch"
                            Layout.fillWidth: true
                            Layout.margins: Theme.metrics.scaled(8)
                            placeholderText: "Search projects"
                            text: root.composer.projectQuery
                            onTextEdited: root.composer.projectQuery = text
                        }
                        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.color.divider }
                        ListView {
                            Layout.fillWidth: true
                            Layout.preferredHeight: Theme.metrics.scaled(root.composer.projectListHeight)
                            clip: true
                            topMargin: Theme.metrics.scaled(4)
                            bottomMargin: Theme.metrics.scaled(4)
                            model: root.composer.projectRows
                            header: ProjectChoice {
                                objectName: "calendarComposer.projectRow.Workspace"
                                text: "Workspace"
                                isWorkspace: true
                                isChosen: !root.composer.isProjectSet
                                onClicked: { root.composer.chooseProject(""); projectPopup.close() }
                            }
                            footer: Text {
                                width: ListView.view ? ListView.view.width : 0
                                visible: text.length > 0
                                padding: Theme.metrics.scaled(12)
                                text: root.composer.projectEmptyText
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: Theme.color.textSecondary
                                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                            }
                            delegate: Column {
                                id: projectEntry
                                required property string key
                                required property string label
                                required property string dotColor
                                required property string section
                                required property string badge
                                required property bool isFirstInSection
                                required property bool isSelected
                                width: ListView.view ? ListView.view.width : 0
                                // The group's heading stands above its first project.
                                RowLayout {
                                    visible: projectEntry.isFirstInSection
                                    width: parent.width
                                    height: visible ? Theme.metrics.scaled(24) : 0
                                    spacing: Theme.metrics.scaled(8)
                                    Item { implicitWidth: Theme.metrics.scaled(4) }
                                    Text {
                                        Layout.fillWidth: true
                                        text: projectEntry.section.toUpperCase()
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: Theme.color.textSecondary
                                        font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                                        font.weight: Font.DemiBold
                                    }
                                    MacTintedPill {
                                        visible: projectEntry.badge.length > 0
                                        text: projectEntry.badge
                                    }
                                    Item { implicitWidth: Theme.metrics.scaled(8) }
                                }
                                ProjectChoice {
                                    objectName: "calendarComposer.projectRow." + projectEntry.label
                                    width: parent.width
                                    text: projectEntry.label
                                    dotColor: Theme.color.projectTint(projectEntry.dotColor)
                                    isChosen: projectEntry.isSelected
                                    onClicked: { root.composer.chooseProject(projectEntry.key); projectPopup.close() }
                                }
                            }
                        }
                    }
                }
            }
            Chip {
                objectName: "calendarComposer.assignees"
                symbol: "person.2"
                label: root.composer.assigneeChipLabel
                isSet: root.composer.assigneeChipLabel !== "Assign"
                help: "Who this is for"
                onClicked: assigneePopup.open()
                ChipPopup {
                    id: assigneePopup
                    contentItem: Item {
                        implicitWidth: root.composer.assigneeRows.length === 0 ? emptyPeople.implicitWidth : Theme.metrics.scaled(300)
                        implicitHeight: root.composer.assigneeRows.length === 0 ? emptyPeople.implicitHeight
                            : Theme.metrics.scaled(root.composer.assigneeListHeight)
                        Text {
                            id: emptyPeople
                            visible: root.composer.assigneeRows.length === 0
                            width: Math.min(implicitWidth, Theme.metrics.scaled(220) + 2 * padding)
                            padding: Theme.metrics.scaled(12)
                            text: "Nobody can be assigned on this event yet."
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Theme.color.textSecondary
                            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                        }
                        ListView {
                            anchors.fill: parent
                            visible: root.composer.assigneeRows.length > 0
                            clip: true
                            topMargin: Theme.metrics.scaled(4)
                            bottomMargin: Theme.metrics.scaled(4)
                            model: root.composer.assigneeRows
                            delegate: MacPressableButton {
                                id: personRow
                                required property var modelData
                                objectName: "calendarComposer.person." + modelData.text
                                width: ListView.view ? ListView.view.width : 0
                                height: Theme.metrics.scaled(modelData.kind === "heading" ? 24 : 30)
                                enabled: modelData.kind === "person"
                                Accessible.name: modelData.text
                                onClicked: root.composer.toggleAssignee(modelData.personId)
                                contentItem: RowLayout {
                                    spacing: Theme.metrics.scaled(8)
                                    Item { implicitWidth: Theme.metrics.scaled(4) }
                                    Text {
                                        Layout.fillWidth: true
                                        text: personRow.modelData.kind === "heading" ? personRow.modelData.text.toUpperCase() : personRow.modelData.text
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: personRow.modelData.kind === "heading" ? Theme.color.textSecondary : Theme.color.textPrimary
                                        font.pointSize: Theme.metrics.scaled(personRow.modelData.kind === "heading" ? 10 : 13) * Theme.pointsPerPixel
                                        font.weight: personRow.modelData.kind === "heading" ? Font.DemiBold : Font.Medium
                                    }
                                    MacTintedPill {
                                        visible: personRow.modelData.showsOrgBadge === true
                                        text: "EXT"
                                    }
                                    SymbolIcon {
                                        visible: personRow.modelData.isSelected === true
                                        name: "checkmark"
                                        size: Theme.metrics.scaled(10)
                                        weight: Font.DemiBold
                                        color: Theme.color.accent
                                    }
                                    Item { implicitWidth: Theme.metrics.scaled(8) }
                                }
                            }
                        }
                    }
                }
            }
        }
        TextArea {
            objectName: "calendarComposer.notes"
            Layout.fillWidth: true
            Layout.maximumHeight: Theme.metrics.scaled(6 * 20)
            placeholderText: "Notes"
            text: root.composer.notes
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
            font.weight: Font.Medium
            onTextChanged: root.composer.notes = text
            Accessible.name: "Notes"
        }
        Text {
            objectName: "calendarComposer.error"
            Layout.fillWidth: true
            visible: root.composer.errorText.length > 0
            text: root.composer.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "#DC2626"
            font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(8)
            Item { Layout.fillWidth: true }
            MacPushButton {
                objectName: "calendarComposer.cancel"
                text: "Cancel"
                enabled: root.composer.canDismiss
                onClicked: root.composer.cancel()
            }
            MacPushButton {
                objectName: "calendarComposer.add"
                text: "Add Event"
                enabled: root.composer.canCreate
                onClicked: root.composer.create()
            }
        }
    }

    MacDestructiveAlert {
        id: discard
        objectName: "calendarComposer.discard"
        title: "Discard this event?"
        message: "What you have typed will not be saved."
        confirmVerb: "Discard"
        cancelText: "Keep Editing"
        onConfirmed: root.composer.discard()
        onCancelled: if (root.composer.isDiscardConfirmPresented) root.composer.keepEditing()
    }
    Connections {
        target: root.composer
        function onDiscardConfirmChanged() {
            if (root.composer.isDiscardConfirmPresented)
                discard.open()
            else
                discard.close()
        }
    }
}
