import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The side panel of the focused event: its colour bar and title (click to rename), then When,
// Notes, Project and Assignees with the creator, and Delete. Everything it shows and every edit
// is its presenter's; the page closes it and confirms the deletion.
Rectangle {
    id: root

    required property MacCalendarItemPanelPresenter panel

    signal closeRequested()
    signal deleteRequested()

    objectName: "calendarItemPanel"
    implicitWidth: Theme.metrics.scaled(320)
    color: Theme.color.surface

    readonly property color eventColor: Theme.isDark ? panel.colorDark : panel.colorLight

    component BodyText: Text {
        textFormat: Text.PlainText
        color: Theme.color.textPrimary
        font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
        font.weight: Font.Medium
    }
    component Section: Rectangle {
        Layout.fillWidth: true
        color: Theme.color.withOpacity(Theme.color.subtleFill, 0.25)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 2 * Theme.metrics.scaled(12)
            color: Theme.color.withOpacity(Theme.color.textPrimary, 0.045)
            Rectangle { width: 3; height: parent.height; color: root.eventColor }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.color.withOpacity(Theme.color.border, 0.55)
            }
            RowLayout {
                id: header
                anchors.fill: parent
                anchors.margins: Theme.metrics.scaled(12)
                spacing: Theme.metrics.scaled(8)
                Item {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: root.panel.isEditingTitle ? editor.implicitHeight : title.implicitHeight
                    Text {
                        id: title
                        objectName: "calendarItemPanel.title"
                        width: parent.width
                        visible: !root.panel.isEditingTitle
                        text: root.panel.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        color: Theme.color.textPrimary
                        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                        HoverHandler { id: titleHover }
                        MacToolTip { text: "Click to rename"; shown: titleHover.hovered }
                        TapHandler { onTapped: root.panel.beginTitleEdit() }
                    }
                    Loader {
                        id: editor
                        width: parent.width
                        active: root.panel.isEditingTitle
                        sourceComponent: MacInlineTitleEditor {
                            objectName: "calendarItemPanel.titleEditor"
                            title: root.panel.rawTitle
                            lineCeiling: 5
                            onCommitted: (text) => root.panel.commitTitle(text)
                            onCancelled: root.panel.cancelTitleEdit()
                        }
                    }
                }
                MacPressableButton {
                    objectName: "calendarItemPanel.close"
                    Layout.alignment: Qt.AlignTop
                    help: "Close"
                    Accessible.name: "Close"
                    onClicked: root.closeRequested()
                    contentItem: SymbolIcon {
                        name: "xmark"
                        size: Theme.metrics.scaled(10)
                        weight: Font.DemiBold
                        color: Theme.color.textSecondary
                    }
                }
            }
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                width: parent.width
                spacing: 0

                MacSectionBand {
                    Layout.fillWidth: true
                    accent: Theme.sectionAccent.schedule
                    symbol: "calendar"
                    title: "When"
                }
                Section {
                    implicitHeight: whenColumn.implicitHeight + 2 * Theme.metrics.scaled(8)
                    ColumnLayout {
                        id: whenColumn
                        x: Theme.metrics.scaled(20)
                        y: Theme.metrics.scaled(8)
                        width: parent.width - 2 * Theme.metrics.scaled(20)
                        spacing: Theme.metrics.scaled(4)
                        BodyText {
                            objectName: "calendarItemPanel.when"
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: root.panel.whenText
                        }
                        Text {
                            visible: root.panel.isAllDay
                            text: "ALL DAY"
                            textFormat: Text.PlainText
                            color: Theme.color.textSecondary
                            font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                            font.weight: Font.DemiBold
                            font.letterSpacing: Theme.metrics.tracking(1.54)
                        }
                    }
                }

                MacSectionBand {
                    Layout.fillWidth: true
                    accent: Theme.sectionAccent.notes
                    symbol: "note.text"
                    title: "Notes"
                    trailing: MacSectionAddButton {
                        objectName: "calendarItemPanel.editNotes"
                        help: "Edit notes"
                        onClicked: root.panel.beginNotesEdit()
                    }
                }
                Section {
                    visible: root.panel.isEditingNotes || root.panel.notesText.length > 0
                    implicitHeight: notesColumn.implicitHeight + 2 * Theme.metrics.scaled(8)
                    ColumnLayout {
                        id: notesColumn
                        x: Theme.metrics.scaled(20)
                        y: Theme.metrics.scaled(8)
                        width: parent.width - 2 * Theme.metrics.scaled(20)
                        spacing: Theme.metrics.scaled(8)
                        BodyText {
                            objectName: "calendarItemPanel.notes"
                            Layout.fillWidth: true
                            visible: !root.panel.isEditingNotes
                            wrapMode: Text.Wrap
                            text: root.panel.notesText
                            TapHandler { onTapped: root.panel.beginNotesEdit() }
                        }
                        TextArea {
                            id: notesEditor
                            objectName: "calendarItemPanel.notesEditor"
                            Layout.fillWidth: true
                            Layout.minimumHeight: Theme.metrics.scaled(72)
                            visible: root.panel.isEditingNotes
                            text: root.panel.notesDraft
                            textFormat: TextEdit.PlainText
                            wrapMode: TextEdit.Wrap
                            color: Theme.color.textPrimary
                            font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                            font.weight: Font.Medium
                            onTextChanged: if (visible) root.panel.notesDraft = text
                            Accessible.name: "Notes"
                            Shortcut {
                                sequences: ["Ctrl+Return", "Ctrl+Enter"]
                                enabled: notesEditor.visible
                                onActivated: root.panel.saveNotes()
                            }
                        }
                        RowLayout {
                            Layout.alignment: Qt.AlignRight
                            visible: root.panel.isEditingNotes
                            spacing: Theme.metrics.scaled(8)
                            MacPushButton {
                                objectName: "calendarItemPanel.cancelNotes"
                                text: "Cancel"
                                onClicked: root.panel.cancelNotes()
                            }
                            MacPushButton {
                                objectName: "calendarItemPanel.saveNotes"
                                text: "Save"
                                onClicked: root.panel.saveNotes()
                            }
                        }
                    }
                }

                MacSectionBand {
                    Layout.fillWidth: true
                    accent: Theme.sectionAccent.links
                    symbol: "folder"
                    title: "Project"
                }
                Section {
                    implicitHeight: projectRow.implicitHeight + 2 * Theme.metrics.scaled(8)
                    RowLayout {
                        id: projectRow
                        x: Theme.metrics.scaled(20)
                        y: Theme.metrics.scaled(8)
                        width: parent.width - 2 * Theme.metrics.scaled(20)
                        spacing: Theme.metrics.scaled(8)
                        ProjectIconGlyph {
                            visible: root.panel.hasProject
                            icon: root.panel.projectIcon
                            size: Theme.metrics.scaled(12)
                            tint: Theme.isDark ? root.panel.projectTintDark : root.panel.projectTintLight
                        }
                        BodyText {
                            objectName: "calendarItemPanel.project"
                            Layout.fillWidth: true
                            elide: Text.ElideRight
                            text: root.panel.projectName
                            color: root.panel.hasProject ? Theme.color.textPrimary : Theme.color.textSecondary
                        }
                        MacPressableButton {
                            id: projectButton
                            objectName: "calendarItemPanel.projectMenu"
                            help: "Change project"
                            Accessible.name: "Change project"
                            onClicked: projectMenu.popup(projectButton, 0, projectButton.height)
                            contentItem: Rectangle {
                                implicitWidth: Theme.metrics.scaled(18)
                                implicitHeight: Theme.metrics.scaled(18)
                                radius: width / 2
                                color: Theme.color.withOpacity(Theme.color.textPrimary, 0.09)
                                SymbolIcon {
                                    anchors.centerIn: parent
                                    name: "ellipsis"
                                    size: Theme.metrics.scaled(10)
                                    weight: Font.DemiBold
                                    color: Theme.color.textPrimary
                                }
                            }
                            MacCalendarProjectMenu {
                                id: projectMenu
                                objectName: "calendarItemPanel.projectChoices"
                                rows: root.panel.projectItems
                                onProjectChosen: (projectId) => root.panel.chooseProject(projectId)
                                onNoProjectChosen: root.panel.chooseNoProject()
                            }
                        }
                    }
                }

                MacSectionBand {
                    Layout.fillWidth: true
                    accent: Theme.sectionAccent.assignees
                    symbol: "person.2"
                    title: "Assignees"
                    count: root.panel.assigneeCount
                    trailing: MacSectionAddButton {
                        id: assignButton
                        objectName: "calendarItemPanel.assign"
                        help: "Assign somebody"
                        onClicked: assignMenu.popup(assignButton, 0, assignButton.height)
                        Menu {
                            id: assignMenu
                            objectName: "calendarItemPanel.assignMenu"
                            delegate: MacPlainMenuItem {}
                            palette.window: Theme.color.popoverBackground
                            palette.windowText: Theme.color.textPrimary
                            palette.light: Theme.color.hoverFill
                            palette.mid: Theme.color.border
                            MacPlainMenuItem {
                                visible: root.panel.assignMenu.length === 0
                                height: visible ? implicitHeight : 0
                                enabled: false
                                text: "No teammates available"
                            }
                            Instantiator {
                                model: root.panel.assignMenu
                                delegate: MacPlainMenuItem {
                                    required property var modelData
                                    objectName: "calendarItemPanel.assign." + modelData.text
                                    text: modelData.text
                                    symbol: modelData.isAssigned ? "checkmark" : ""
                                    onTriggered: root.panel.toggleAssignee(modelData.personId)
                                }
                                onObjectAdded: (index, object) => assignMenu.insertItem(index + 1, object)
                                onObjectRemoved: (index, object) => assignMenu.removeItem(object)
                            }
                        }
                    }
                }
                Repeater {
                    model: root.panel.assignedPeople
                    delegate: Section {
                        id: person
                        required property var modelData
                        required property int index
                        objectName: "calendarItemPanel.assignee." + modelData.displayName
                        implicitHeight: personRow.implicitHeight + 2 * Theme.metrics.scaled(6)
                        RowLayout {
                            id: personRow
                            x: Theme.metrics.scaled(20)
                            y: Theme.metrics.scaled(6)
                            width: parent.width - 2 * Theme.metrics.scaled(20)
                            spacing: Theme.metrics.scaled(8)
                            MacAvatarBadge {
                                name: person.modelData.name
                                email: person.modelData.email
                                avatar: person.modelData.avatar
                                size: Theme.metrics.scaled(18)
                            }
                            BodyText {
                                Layout.fillWidth: true
                                elide: Text.ElideRight
                                text: person.modelData.displayName
                            }
                            MacPressableButton {
                                objectName: "calendarItemPanel.remove." + person.modelData.displayName
                                help: "Remove"
                                Accessible.name: "Remove " + person.modelData.displayName
                                onClicked: root.panel.removeAssignee(person.modelData.personId)
                                contentItem: SymbolIcon {
                                    name: "xmark"
                                    size: Theme.metrics.scaled(9)
                                    weight: Font.DemiBold
                                    color: Theme.color.textSecondary
                                }
                            }
                        }
                        Rectangle {
                            visible: person.index < root.panel.assignedPeople.length - 1
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: Theme.color.withOpacity(Theme.color.border, 0.6)
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.metrics.scaled(20)
                    Layout.rightMargin: Theme.metrics.scaled(20)
                    Layout.topMargin: Theme.metrics.scaled(8)
                    Layout.bottomMargin: Theme.metrics.scaled(8)
                    visible: root.panel.hasCreator
                    spacing: Theme.metrics.scaled(8)
                    MacAvatarBadge {
                        name: root.panel.creator["name"]
                        email: root.panel.creator["email"]
                        avatar: root.panel.creator["avatar"]
                        size: Theme.metrics.scaled(16)
                    }
                    Text {
                        objectName: "calendarItemPanel.creator"
                        Layout.fillWidth: true
                        text: root.panel.creatorText
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.color.textSecondary
                        font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                        font.weight: Font.DemiBold
                    }
                }
            }
        }

        // Footer.
        Item {
            Layout.fillWidth: true
            implicitHeight: deleteButton.implicitHeight + 2 * Theme.metrics.scaled(8)
            Rectangle { width: parent.width; height: 1; color: Theme.color.withOpacity(Theme.color.border, 0.55) }
            MacPushButton {
                id: deleteButton
                objectName: "calendarItemPanel.delete"
                anchors.right: parent.right
                anchors.rightMargin: Theme.metrics.scaled(20)
                anchors.verticalCenter: parent.verticalCenter
                text: "Delete"
                onClicked: root.deleteRequested()
                MacToolTip { text: "Delete this event"; shown: deleteButton.hovered }
            }
        }
    }
    Rectangle { width: 1; height: parent.height; color: Theme.color.withOpacity(Theme.color.border, 0.55) }
}
