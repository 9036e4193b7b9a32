import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The project hub beside the task column: the links, notes, comments and milestones cards. Each
// card hands its edits to the page's view model; what is shown comes back from the store.
ScrollView {
    id: hub

    required property MacProjectView page
    readonly property ProjectDetailViewModel model: page.model

    objectName: "projectPage.hub"
    clip: true
    contentWidth: availableWidth

    component CardText: Text {
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.color.textPrimary
        font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
    }

    ColumnLayout {
        width: hub.availableWidth
        spacing: Theme.metrics.scaled(16)

        Item { Layout.preferredHeight: Theme.metrics.scaled(4) }

        // Links: only addresses the desktop may open are links; anything else is plain text.
        ColumnLayout {
            objectName: "projectPage.linksCard"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.scaled(14)
            Layout.rightMargin: Theme.metrics.scaled(14)
            spacing: Theme.metrics.scaled(4)
            MacSectionBand {
                Layout.fillWidth: true
                accent: Theme.sectionAccent.links
                symbol: "link"
                title: "Project Links"
                count: hub.page.links.count
                trailing: MacSectionAddButton {
                    objectName: "projectPage.addLink"
                    visible: !hub.page.linkComposer.isAdding
                    help: "Add a link"
                    onClicked: {
                        hub.page.linkComposer.startAdding()
                        linkUrlField.forceActiveFocus()
                    }
                }
            }
            ListView {
                objectName: "projectPage.linkList"
                Layout.fillWidth: true
                Layout.preferredHeight: contentHeight
                interactive: false
                reuseItems: true
                spacing: Theme.metrics.scaled(4)
                model: hub.page.links
                delegate: RowLayout {
                    id: linkRow
                    required property string rowId
                    required property int linkIndex
                    required property string source
                    required property string title
                    required property string urlText
                    required property string openableUrl
                    required property bool isOpenable
                    objectName: "projectPage.link." + rowId
                    width: ListView.view.width
                    spacing: Theme.metrics.scaled(8)
                    enabled: !hub.model.isMutatingLinks
                    SymbolIcon {
                        name: "link"
                        size: Theme.metrics.scaled(10)
                        color: Theme.color.textSecondary
                    }
                    CardText {
                        Layout.fillWidth: true
                        text: linkRow.title
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: linkRow.isOpenable ? Theme.color.accent : Theme.color.textPrimary
                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: linkRow.isOpenable ? Qt.PointingHandCursor : Qt.ArrowCursor
                            MacToolTip {
                                text: linkRow.urlText
                                shown: parent.containsMouse
                            }
                            onClicked: if (linkRow.isOpenable) hub.page.openLink(linkRow.openableUrl)
                        }
                    }
                    MacRowIconButton {
                        objectName: "projectPage.removeLink." + linkRow.rowId
                        symbol: "trash"
                        help: "Remove link"
                        onClicked: {
                            if (linkRow.source === "stored")
                                hub.model.removeProjectLinkAt(linkRow.linkIndex)
                            else
                                hub.page.removeLegacyLink(linkRow.source)
                        }
                    }
                }
            }
            // The links card's composer: Return in the address field adds the link, Escape closes.
            ColumnLayout {
                objectName: "projectPage.linkComposer"
                Layout.fillWidth: true
                visible: hub.page.linkComposer.isAdding
                enabled: !hub.model.isMutatingLinks
                spacing: Theme.metrics.scaled(4)
                Keys.onEscapePressed: (event) => {
                    hub.page.linkComposer.close()
                    event.accepted = true
                }
                MacTextField {
                    objectName: "projectPage.linkTitleField"
                    Layout.fillWidth: true
                    placeholderText: "Custom title (optional)"
                    text: hub.page.linkComposer.titleDraft
                    onTextEdited: hub.page.linkComposer.titleDraft = text
                }
                MacTextField {
                    id: linkUrlField
                    objectName: "projectPage.linkUrlField"
                    Layout.fillWidth: true
                    placeholderText: "URL"
                    text: hub.page.linkComposer.urlDraft
                    onTextEdited: hub.page.linkComposer.urlDraft = text
                    onAccepted: hub.page.linkComposer.submit()
                }
            }
        }

        // Notes: one editor at a time, its draft kept by the card.
        ColumnLayout {
            objectName: "projectPage.notesCard"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.scaled(14)
            Layout.rightMargin: Theme.metrics.scaled(14)
            spacing: Theme.metrics.scaled(4)
            MacSectionBand {
                Layout.fillWidth: true
                accent: Theme.sectionAccent.notes
                symbol: "doc.text"
                title: "Project Notes"
                count: hub.page.notes.count
                trailing: MacSectionAddButton {
                    objectName: "projectPage.addNote"
                    visible: hub.page.notes.showsAddButton
                    help: "Add a project note"
                    onClicked: {
                        hub.page.notes.startAdding()
                        noteEditor.forceActiveFocus()
                    }
                }
            }
            ListView {
                objectName: "projectPage.noteList"
                Layout.fillWidth: true
                Layout.preferredHeight: contentHeight
                interactive: false
                reuseItems: true
                spacing: Theme.metrics.scaled(4)
                model: hub.page.notes.notes
                delegate: RowLayout {
                    id: noteRow
                    required property var modelData
                    readonly property bool isEditing: hub.page.notes.editingId === modelData.id
                    objectName: "projectPage.note." + modelData.id
                    width: ListView.view.width
                    // The note being edited gives its place to the editor below the list.
                    height: isEditing ? 0 : implicitHeight
                    visible: !isEditing
                    spacing: Theme.metrics.scaled(8)
                    enabled: !hub.model.isSavingNotes
                    CardText {
                        Layout.fillWidth: true
                        text: noteRow.modelData.content
                    }
                    MacRowIconButton {
                        objectName: "projectPage.editNote"
                        symbol: "pencil"
                        help: "Edit note"
                        onClicked: {
                            hub.page.notes.startEditing(noteRow.modelData.id)
                            noteEditor.forceActiveFocus()
                        }
                    }
                    MacRowIconButton {
                        objectName: "projectPage.deleteNote"
                        symbol: "trash"
                        help: "Delete note"
                        onClicked: hub.page.notes.remove(noteRow.modelData.id)
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: hub.page.notes.isAdding || hub.page.notes.editingId.length > 0
                enabled: !hub.model.isSavingNotes
                TextArea {
                    id: noteEditor
                    objectName: "projectPage.noteEditor"
                    Layout.fillWidth: true
                    Layout.maximumHeight: Theme.metrics.scaled(10 * 18)
                    Layout.minimumHeight: Theme.metrics.scaled(3 * 18)
                    placeholderText: hub.page.notes.isAdding ? "New note" : "Edit note"
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    text: hub.page.notes.draft
                    onTextChanged: if (text !== hub.page.notes.draft) hub.page.notes.draft = text
                    Keys.onPressed: (event) => {
                        if (event.key === Qt.Key_Escape) {
                            hub.page.notes.cancel()
                            event.accepted = true
                        } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                   && (event.modifiers & Qt.ControlModifier)) {
                            hub.page.notes.save()
                            event.accepted = true
                        }
                    }
                }
                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    MacPushButton {
                        text: "Cancel"
                        onClicked: hub.page.notes.cancel()
                    }
                    MacPushButton {
                        objectName: "projectPage.saveNote"
                        text: "Save"
                        enabled: hub.page.notes.canSave
                        onClicked: hub.page.notes.save()
                    }
                }
            }
        }

        // Comments: the project's thread, newest first, with a composer above it; nothing but the
        // band until the comments are known.
        ColumnLayout {
            objectName: "projectPage.commentsCard"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.scaled(14)
            Layout.rightMargin: Theme.metrics.scaled(14)
            spacing: Theme.metrics.scaled(4)
            MacSectionBand {
                Layout.fillWidth: true
                accent: Theme.sectionAccent.comments
                symbol: "message"
                title: "Project Comments"
                count: hub.model.commentCount
                trailing: MacSectionAddButton {
                    objectName: "projectPage.addComment"
                    visible: hub.model.commentsKnown && !hub.page.commentComposer.isAdding
                    help: "Add a comment"
                    onClicked: {
                        hub.page.commentComposer.startAdding()
                        commentEditor.forceActiveFocus()
                    }
                }
            }
            ColumnLayout {
                objectName: "projectPage.commentComposer"
                Layout.fillWidth: true
                visible: hub.model.commentsKnown && hub.page.commentComposer.isAdding
                spacing: Theme.metrics.scaled(4)
                TextArea {
                    id: commentEditor
                    objectName: "projectPage.commentEditor"
                    Layout.fillWidth: true
                    Layout.minimumHeight: Theme.metrics.scaled(2 * 18)
                    Layout.maximumHeight: Theme.metrics.scaled(8 * 18)
                    placeholderText: "Add a comment"
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    text: hub.page.commentComposer.draft
                    onTextChanged: if (text !== hub.page.commentComposer.draft) hub.page.commentComposer.draft = text
                    Keys.onPressed: (event) => {
                        if (event.key === Qt.Key_Escape) {
                            hub.page.commentComposer.cancel()
                            event.accepted = true
                        } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                   && (event.modifiers & Qt.ControlModifier)) {
                            hub.page.commentComposer.post()
                            event.accepted = true
                        }
                    }
                }
                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    spacing: Theme.metrics.scaled(8)
                    MacPushButton {
                        objectName: "projectPage.cancelComment"
                        text: "Cancel"
                        onClicked: hub.page.commentComposer.cancel()
                    }
                    MacPushButton {
                        objectName: "projectPage.postComment"
                        text: "Post"
                        enabled: hub.page.commentComposer.canPost
                        onClicked: hub.page.commentComposer.post()
                    }
                }
            }
            ListView {
                objectName: "projectPage.commentList"
                Layout.fillWidth: true
                Layout.preferredHeight: contentHeight
                visible: hub.model.commentsKnown
                interactive: false
                reuseItems: true
                spacing: Theme.metrics.scaled(4)
                model: hub.model.comments
                delegate: ColumnLayout {
                    id: commentRow
                    required property string authorName
                    required property string authorFirstName
                    required property string content
                    required property var createdAt
                    width: ListView.view.width
                    spacing: Theme.metrics.scaled(2)
                    RowLayout {
                        spacing: Theme.metrics.scaled(4)
                        CardText {
                            text: commentRow.authorFirstName
                            wrapMode: Text.NoWrap
                            font.weight: Font.Medium
                            MacToolTip {
                                text: commentRow.authorName
                                shown: authorHover.hovered
                            }
                            HoverHandler { id: authorHover }
                        }
                        CardText {
                            text: hub.page.commentTime(commentRow.createdAt)
                            wrapMode: Text.NoWrap
                            color: Theme.color.textSecondary
                            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                        }
                    }
                    TextEdit {
                        Layout.fillWidth: true
                        readOnly: true
                        selectByMouse: true
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        text: commentRow.content
                        color: Theme.color.withOpacity(Theme.color.textPrimary, 0.85)
                        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                    }
                }
            }
        }

        // Milestones: open ones first, then completed; collapsible and remembered.
        ColumnLayout {
            objectName: "projectPage.milestonesCard"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.scaled(14)
            Layout.rightMargin: Theme.metrics.scaled(14)
            spacing: Theme.metrics.scaled(4)
            MacProjectDisclosureBand {
                objectName: "projectPage.milestonesBand"
                Layout.fillWidth: true
                accent: Theme.sectionAccent.upNext
                symbol: "flag"
                title: "Milestones"
                count: hub.model.milestoneCount
                countNoun: "milestone"
                isExpanded: hub.page.milestonesExpanded
                help: hub.page.milestonesExpanded ? "Hide milestones" : "Show milestones"
                onToggled: hub.page.toggleMilestones()
                trailing: MacSectionAddButton {
                    objectName: "projectPage.addMilestone"
                    visible: hub.page.milestonesExpanded && !hub.page.milestoneComposer.isAdding
                    help: "Add a milestone"
                    onClicked: hub.page.milestoneComposer.startAdding()
                }
            }
            MacMilestoneComposerView {
                Layout.fillWidth: true
                visible: hub.page.milestonesExpanded && hub.page.milestoneComposer.isAdding
                composer: hub.page.milestoneComposer
            }
            ListView {
                objectName: "projectPage.milestoneList"
                Layout.fillWidth: true
                Layout.preferredHeight: contentHeight
                visible: hub.page.milestonesExpanded
                interactive: false
                reuseItems: true
                spacing: Theme.metrics.scaled(4)
                model: hub.page.milestonesExpanded ? hub.page.milestoneRows : null
                delegate: RowLayout {
                    id: milestoneRow
                    required property string milestoneId
                    required property string title
                    required property bool isCompleted
                    required property string dateLabel
                    required property string dateTint
                    objectName: "projectPage.milestone." + milestoneId
                    width: ListView.view.width
                    MacRowIconButton {
                        objectName: "projectPage.toggleMilestone"
                        Layout.alignment: Qt.AlignTop
                        symbol: milestoneRow.isCompleted ? "checkmark.circle.fill" : "circle"
                        help: milestoneRow.isCompleted ? "Mark as not done" : "Mark as done"
                        onClicked: hub.model.toggleMilestoneById(milestoneRow.milestoneId)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.scaled(1)
                        CardText {
                            Layout.fillWidth: true
                            text: milestoneRow.title
                            color: milestoneRow.isCompleted ? Theme.color.textSecondary : Theme.color.textPrimary
                        }
                        MacPressableButton {
                            id: dateButton
                            objectName: "projectPage.milestoneDate." + milestoneRow.milestoneId
                            help: milestoneRow.dateLabel
                            Accessible.name: milestoneRow.dateLabel
                            onClicked: hub.page.openMilestoneDate(milestoneRow.milestoneId)
                            contentItem: Text {
                                text: milestoneRow.dateLabel
                                textFormat: Text.PlainText
                                color: milestoneRow.dateTint === "destructive" ? Theme.color.destructive
                                     : milestoneRow.dateTint === "muted" ? Theme.color.withOpacity(Theme.color.textSecondary, 0.8)
                                     : Theme.color.textSecondary
                                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                            }
                            MacMilestoneDatePopup {
                                y: dateButton.height + Theme.metrics.scaled(2)
                                picker: hub.page.milestonePicker
                                visible: hub.page.milestonePicker.isPresented
                                         && hub.page.milestonePicker.milestoneId === milestoneRow.milestoneId
                            }
                        }
                    }
                }
            }
        }
        Item { Layout.preferredHeight: Theme.metrics.scaled(24) }
    }
}
