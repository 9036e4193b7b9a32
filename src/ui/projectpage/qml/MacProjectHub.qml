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
        spacing: 0

        // Links: only addresses the desktop may open are links; anything else is plain text.
        MacProjectHubCard {
            objectName: "projectPage.linksCard"
            Layout.fillWidth: true
            accent: Theme.sectionAccent.links
            symbol: "link"
            title: "Project Links"
            count: hub.page.links.count
            showsContent: hub.page.links.count > 0 || hub.page.linkComposer.isAdding
            contentEnabled: !hub.model.isMutatingLinks
            trailing: MacSectionAddButton {
                objectName: "projectPage.addLink"
                visible: !hub.page.linkComposer.isAdding
                help: "Add a link"
                onClicked: {
                    hub.page.linkComposer.startAdding()
                    linkUrlField.forceActiveFocus()
                }
            }
            ListView {
                objectName: "projectPage.linkList"
                Layout.fillWidth: true
                Layout.preferredHeight: contentHeight
                interactive: false
                reuseItems: true
                enabled: !hub.model.isMutatingLinks
                model: hub.page.links
                delegate: Item {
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
                    implicitHeight: linkLine.implicitHeight + 2 * Theme.metrics.scaled(4)
                    HoverHandler { id: linkHover }
                    RowLayout {
                        id: linkLine
                        y: Theme.metrics.scaled(4)
                        width: parent.width
                        spacing: Theme.metrics.scaled(8)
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
                        MacHoverRowButton {
                            objectName: "projectPage.removeLink." + linkRow.rowId
                            rowHovered: linkHover.hovered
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
            }
            // The links card's composer: Return in the address field adds the link, Escape closes.
            ColumnLayout {
                objectName: "projectPage.linkComposer"
                Layout.fillWidth: true
                Layout.topMargin: Theme.metrics.scaled(4)
                Layout.bottomMargin: Theme.metrics.scaled(4)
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

        // Notes: one editor at a time, its draft kept by the card. A note being edited gives its
        // place in the list to the editor; a new note is composed below the list.
        MacProjectHubCard {
            objectName: "projectPage.notesCard"
            Layout.fillWidth: true
            accent: Theme.sectionAccent.notes
            symbol: "doc.text"
            title: "Project Notes"
            count: hub.page.notes.count
            showsContent: hub.page.notes.count > 0 || hub.page.notes.isAdding
            contentEnabled: !hub.model.isSavingNotes
            trailing: MacSectionAddButton {
                objectName: "projectPage.addNote"
                visible: hub.page.notes.showsAddButton
                help: "Add a project note"
                onClicked: hub.page.notes.startAdding()
            }
            ListView {
                id: noteList
                objectName: "projectPage.noteList"
                Layout.fillWidth: true
                Layout.preferredHeight: contentHeight
                interactive: false
                reuseItems: true
                model: hub.page.notes.notes
                delegate: Item {
                    id: noteRow
                    required property var modelData
                    required property int index
                    readonly property bool isEditing: hub.page.notes.editingId === modelData.id
                    // Tab reaches the row's buttons, and they show while they hold the focus.
                    readonly property bool hasFocusWithin: editNoteButton.activeFocus || deleteNoteButton.activeFocus
                    objectName: "projectPage.note." + modelData.id
                    width: ListView.view.width
                    implicitHeight: (isEditing ? inPlaceEditor.implicitHeight : noteLine.implicitHeight)
                                    + 2 * Theme.metrics.scaled(4)
                    HoverHandler { id: noteHover }
                    RowLayout {
                        id: noteLine
                        y: Theme.metrics.scaled(4)
                        width: parent.width
                        spacing: Theme.metrics.scaled(8)
                        visible: !noteRow.isEditing
                        SymbolIcon {
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: Theme.metrics.scaled(2)
                            name: "doc.text"
                            size: Theme.metrics.scaled(10)
                            color: Theme.color.withOpacity(Theme.color.textSecondary, 0.6)
                        }
                        CardText {
                            Layout.fillWidth: true
                            text: noteRow.modelData.content
                        }
                        RowLayout {
                            Layout.alignment: Qt.AlignTop
                            spacing: Theme.metrics.scaled(2)
                            MacHoverRowButton {
                                id: editNoteButton
                                objectName: "projectPage.editNote"
                                rowHovered: noteHover.hovered
                                rowFocused: noteRow.hasFocusWithin
                                symbol: "pencil"
                                help: "Edit note"
                                onClicked: hub.page.notes.startEditing(noteRow.modelData.id)
                            }
                            MacHoverRowButton {
                                id: deleteNoteButton
                                objectName: "projectPage.deleteNote"
                                rowHovered: noteHover.hovered
                                rowFocused: noteRow.hasFocusWithin
                                symbol: "trash"
                                help: "Delete note"
                                onClicked: hub.page.notes.remove(noteRow.modelData.id)
                            }
                        }
                    }
                    Loader {
                        id: inPlaceEditor
                        y: Theme.metrics.scaled(4)
                        width: parent.width
                        active: noteRow.isEditing
                        sourceComponent: noteEditorComponent
                    }
                    // The last note has a rule only while the composer opens below it; the editor
                    // has none.
                    MacBottomHairline {
                        visible: !noteRow.isEditing && (noteRow.index < noteList.count - 1 || hub.page.notes.isAdding)
                    }
                }
            }
            Loader {
                objectName: "projectPage.noteComposer"
                Layout.fillWidth: true
                Layout.topMargin: Theme.metrics.scaled(4)
                Layout.bottomMargin: Theme.metrics.scaled(4)
                active: hub.page.notes.isAdding
                visible: active
                sourceComponent: noteEditorComponent
            }
        }

        // Comments: the project's thread with a composer above it; nothing but the band until the
        // comments are known.
        MacProjectHubCard {
            objectName: "projectPage.commentsCard"
            Layout.fillWidth: true
            accent: Theme.sectionAccent.comments
            symbol: "message"
            title: "Project Comments"
            count: hub.model.commentCount
            showsContent: hub.model.commentsKnown && (hub.model.commentCount > 0 || hub.page.commentComposer.isAdding)
            trailing: MacSectionAddButton {
                objectName: "projectPage.addComment"
                visible: hub.model.commentsKnown && !hub.page.commentComposer.isAdding
                help: "Add a comment"
                onClicked: {
                    hub.page.commentComposer.startAdding()
                    commentEditor.forceActiveFocus()
                }
            }
            Item {
                objectName: "projectPage.commentComposer"
                Layout.fillWidth: true
                implicitHeight: commentComposerColumn.implicitHeight + 2 * Theme.metrics.scaled(4)
                visible: hub.page.commentComposer.isAdding
                ColumnLayout {
                    id: commentComposerColumn
                    y: Theme.metrics.scaled(4)
                    width: parent.width
                    spacing: Theme.metrics.scaled(4)
                    TextArea {
                        id: commentEditor
                        objectName: "projectPage.commentEditor"
                        Layout.fillWidth: true
                        Layout.minimumHeight: Theme.metrics.scaled(2 * 18)
                        Layout.maximumHeight: Theme.metrics.scaled(8 * 18)
                        placeholderText: "Add a comment"
                        color: Theme.color.textPrimary
                        placeholderTextColor: Theme.color.textSecondary
                        font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                        background: Rectangle {
                            radius: Theme.metrics.scaled(8)
                            color: Theme.color.withOpacity(Theme.color.subtleFill, 0.25)
                            border.width: 1
                            border.color: commentEditor.activeFocus ? Theme.color.withOpacity(Theme.color.accent, 0.5) : Theme.color.border
                        }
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
                MacBottomHairline { visible: hub.model.commentCount > 0 }
            }
            ListView {
                id: commentList
                objectName: "projectPage.commentList"
                Layout.fillWidth: true
                Layout.preferredHeight: contentHeight
                interactive: false
                reuseItems: true
                model: hub.model.comments
                delegate: Item {
                    id: commentRow
                    required property int index
                    required property string authorName
                    required property string authorFirstName
                    required property bool hasAuthorProfile
                    required property string authorProfileName
                    required property string authorEmail
                    required property string authorAvatar
                    required property string content
                    required property date createdAt
                    width: ListView.view.width
                    implicitHeight: commentColumn.implicitHeight + 2 * Theme.metrics.scaled(4)
                    ColumnLayout {
                        id: commentColumn
                        y: Theme.metrics.scaled(4)
                        width: parent.width
                        spacing: Theme.metrics.scaled(2)
                        // The header line's tooltip is the author's whole name.
                        Item {
                            objectName: "projectPage.commentHeader"
                            Layout.fillWidth: true
                            implicitHeight: headerLine.implicitHeight
                            HoverHandler { id: authorHover }
                            MacToolTip {
                                text: commentRow.authorName
                                shown: authorHover.hovered
                            }
                            RowLayout {
                                id: headerLine
                                width: parent.width
                                spacing: Theme.metrics.scaled(4)
                                Item {
                                    implicitWidth: Theme.metrics.scaled(16)
                                    implicitHeight: Theme.metrics.scaled(16)
                                    MacAvatarBadge {
                                        objectName: "projectPage.commentAvatar"
                                        anchors.fill: parent
                                        visible: commentRow.hasAuthorProfile
                                        name: commentRow.authorProfileName
                                        email: commentRow.authorEmail
                                        avatar: commentRow.authorAvatar
                                        size: Theme.metrics.scaled(16)
                                        ring: Theme.color.surface
                                    }
                                    SymbolIcon {
                                        objectName: "projectPage.commentAuthorSymbol"
                                        anchors.centerIn: parent
                                        visible: !commentRow.hasAuthorProfile
                                        name: "person.crop.circle"
                                        size: Theme.metrics.scaled(13)
                                        color: Theme.color.withOpacity(Theme.color.textSecondary, 0.6)
                                    }
                                }
                                CardText {
                                    text: commentRow.authorFirstName
                                    wrapMode: Text.NoWrap
                                    font.weight: Font.Medium
                                    font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                                }
                                CardText {
                                    text: hub.page.commentTime(commentRow.createdAt)
                                    wrapMode: Text.NoWrap
                                    color: Theme.color.textSecondary
                                    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                                }
                                Item { Layout.fillWidth: true }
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
                    MacBottomHairline { visible: commentRow.index < commentList.count - 1 }
                }
            }
        }

        MacProjectMilestonesCard {
            Layout.fillWidth: true
            page: hub.page
        }
        Item { Layout.preferredHeight: Theme.metrics.scaled(24) }
    }

    // The notes card's editor, for a new note below the list and for a note in its row: the field
    // takes the focus as it opens; Escape cancels and Ctrl+Return saves.
    Component {
        id: noteEditorComponent
        ColumnLayout {
            spacing: Theme.metrics.scaled(4)
            Component.onCompleted: noteEditor.forceActiveFocus()
            TextArea {
                id: noteEditor
                objectName: "projectPage.noteEditor"
                Layout.fillWidth: true
                Layout.maximumHeight: Theme.metrics.scaled(10 * 18)
                Layout.minimumHeight: Theme.metrics.scaled(3 * 18)
                placeholderText: hub.page.notes.isAdding ? "New note" : "Edit note"
                color: Theme.color.textPrimary
                placeholderTextColor: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                background: Rectangle {
                    radius: Theme.metrics.scaled(8)
                    color: Theme.color.withOpacity(Theme.color.subtleFill, 0.25)
                    border.width: 1
                    border.color: noteEditor.activeFocus ? Theme.color.withOpacity(Theme.color.accent, 0.5) : Theme.color.border
                }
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
                spacing: Theme.metrics.scaled(8)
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
}
