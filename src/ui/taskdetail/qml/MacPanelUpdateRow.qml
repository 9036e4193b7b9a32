import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// One status update: its author, when, and the message; its author may edit it in place or
// delete it after the panel's confirmation.
Item {
    id: root

    required property MacTaskDetailPanelController controller
    required property string updateId
    required property string message
    required property string authorName
    required property string authorAvatar
    required property bool isAuthorKnown
    required property string timeText
    required property bool isEdited
    required property bool canModify

    readonly property string key: MacTaskDetailTexts.updateKey(updateId)
    readonly property bool isEditing: controller.editingKey === key

    objectName: "updateRow." + updateId
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.scaled(10)

    HoverHandler { onHoveredChanged: root.controller.trackHoveredRow(root.key, hovered) }
    TapHandler {
        acceptedButtons: Qt.RightButton
        enabled: root.canModify && !root.isEditing
        onTapped: menu.popup()
    }
    Menu {
        id: menu
        MacPlainMenuItem { text: "Edit Update…"; onTriggered: root.controller.beginEdit(root.key) }
        MacDividerMenuSeparator {}
        MacPlainMenuItem { text: "Delete Update…"; onTriggered: root.controller.requestDeletion(root.key) }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.scaled(20)
        anchors.rightMargin: Theme.metrics.scaled(20)
        anchors.topMargin: Theme.metrics.scaled(10)
        anchors.bottomMargin: Theme.metrics.scaled(10)
        spacing: Theme.metrics.scaled(8)
        MacAvatarBadge {
            objectName: "updateRow.avatar"
            visible: root.isAuthorKnown
            Layout.alignment: Qt.AlignTop
            name: root.authorName
            avatar: root.authorAvatar
            size: Theme.metrics.scaled(20)
            ring: "transparent"
        }
        // An author the directory does not know: no initials to guess, only the space they take,
        // so that the texts stay aligned.
        Item {
            objectName: "updateRow.blankAvatar"
            visible: !root.isAuthorKnown
            Layout.alignment: Qt.AlignTop
            implicitWidth: Theme.metrics.scaled(20)
            implicitHeight: Theme.metrics.scaled(20)
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(2)
            RowLayout {
                spacing: Theme.metrics.scaled(6)
                Text {
                    objectName: "updateRow.author"
                    text: root.authorName
                    textFormat: Text.PlainText
                    font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                    color: Theme.color.textSecondary
                }
                Text {
                    objectName: "updateRow.time"
                    visible: root.timeText !== ""
                    text: MacTaskDetailTexts.updateTimeLabel(root.timeText)
                    textFormat: Text.PlainText
                    font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                    color: Theme.color.textSecondary
                }
                Text {
                    objectName: "updateRow.edited"
                    visible: root.isEdited
                    text: "· Edited"
                    textFormat: Text.PlainText
                    font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                    color: Theme.color.textSecondary
                    opacity: 0.8
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                objectName: "updateRow.message"
                // An update without a message shows only its header.
                visible: !root.isEditing && root.message !== ""
                Layout.fillWidth: true
                text: root.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                color: Theme.color.textPrimary
            }
            TextField {
                objectName: "updateRow.editField"
                visible: root.isEditing
                Layout.fillWidth: true
                placeholderText: "Update"
                text: root.isEditing ? root.controller.editDraft : ""
                background: null
                padding: 0
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                onVisibleChanged: if (visible) forceActiveFocus()
                onTextEdited: root.controller.editDraft = text
                Keys.onReturnPressed: root.controller.commitByReturn(root.key)
                Keys.onEscapePressed: (event) => { event.accepted = true; root.controller.escapeEdit(root.key) }
                onActiveFocusChanged: if (!activeFocus && visible && Application.state === Qt.ApplicationActive)
                    root.controller.blurEdit(root.key)
            }
        }
        MacPanelRowControls {
            visible: root.canModify && !root.isEditing
            Layout.alignment: Qt.AlignTop
            editHelp: "Edit update"
            deleteHelp: "Delete update"
            isRevealed: root.controller.hoveredKey === root.key
            onEditClicked: root.controller.beginEdit(root.key)
            onDeleteClicked: root.controller.requestDeletion(root.key)
        }
    }
    // Every update row has it, the last one included.
    MacBottomHairline {}
}
