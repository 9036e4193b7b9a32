import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// One subtask, note or link row of the panel: its text (a link only for an address the link
// rules let open), its inline editor while edited, hover controls and context menu.
Item {
    id: root

    required property MacTaskDetailPanelController controller
    property string kind
    property string symbol
    property int rowIndex
    property string label
    property bool isDone
    property string storedUrl
    property string linkUrl
    property bool showsRule

    readonly property string key: MacTaskDetailTexts.itemKey(kind, rowIndex)
    readonly property bool isEditing: controller.editingKey === key
    readonly property bool canEdit: controller.canEditContent
    // Symbols sit on the first line of the text.
    readonly property int leadingAlignment: labelText.lineCount > 1 ? Qt.AlignTop : Qt.AlignVCenter

    objectName: "panelRow." + key
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.scaled(root.kind === "subtask" ? 8 : 10)

    HoverHandler { onHoveredChanged: root.controller.trackHoveredRow(root.key, hovered) }
    TapHandler {
        acceptedButtons: Qt.RightButton
        enabled: root.canEdit && !root.isEditing
        onTapped: menu.popup()
    }
    Menu {
        id: menu
        MacPlainMenuItem { text: MacTaskDetailTexts.editMenuTitle(root.kind); onTriggered: root.controller.beginEdit(root.key) }
        MacDividerMenuSeparator {}
        MacPlainMenuItem { text: MacTaskDetailTexts.deleteMenuTitle(root.kind); onTriggered: root.controller.requestDeletion(root.key) }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.scaled(20)
        anchors.rightMargin: Theme.metrics.scaled(20)
        anchors.topMargin: Theme.metrics.scaled(root.kind === "subtask" ? 8 : 10)
        anchors.bottomMargin: Theme.metrics.scaled(root.kind === "subtask" ? 8 : 10)
        spacing: Theme.metrics.scaled(8)

        MacPressableButton {
            visible: root.kind === "subtask"
            enabled: root.canEdit
            objectName: "panelRow.toggle"
            Layout.alignment: root.leadingAlignment
            help: MacTaskDetailTexts.subtaskToggleHelp(root.isDone)
            Accessible.name: help
            onClicked: root.controller.toggleSubtask(root.rowIndex)
            contentItem: SymbolIcon {
                name: root.isDone ? "checkmark.circle.fill" : "circle"
                size: Theme.metrics.scaled(14)
                color: root.isDone ? Theme.color.accent : Theme.color.withOpacity(Theme.color.textSecondary, 0.6)
            }
        }
        SymbolIcon {
            visible: root.kind !== "subtask"
            Layout.alignment: root.leadingAlignment
            Layout.preferredWidth: Theme.metrics.scaled(14)
            name: root.symbol
            size: Theme.metrics.scaled(12)
            color: Theme.color.withOpacity(Theme.color.textSecondary, 0.6)
        }

        Loader {
            Layout.fillWidth: true
            active: root.isEditing
            visible: active
            sourceComponent: ColumnLayout {
                spacing: Theme.metrics.scaled(4)
                TextField {
                    id: titleField
                    objectName: "panelRow.titleField"
                    visible: root.kind === "link"
                    Layout.fillWidth: true
                    placeholderText: "Title, optional"
                    text: root.controller.editTitleDraft
                    background: null
                    padding: 0
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                    onTextEdited: root.controller.editTitleDraft = text
                    Keys.onReturnPressed: root.controller.commitByReturn(root.key)
                    Keys.onEscapePressed: (event) => { event.accepted = true; root.controller.escapeEdit(root.key) }
                    onActiveFocusChanged: if (!activeFocus) blurCheck.restart()
                }
                TextField {
                    id: editField
                    objectName: "panelRow.editField"
                    Layout.fillWidth: true
                    placeholderText: MacTaskDetailTexts.editPlaceholder(root.kind)
                    text: root.controller.editDraft
                    background: null
                    padding: 0
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                    Component.onCompleted: forceActiveFocus()
                    onTextEdited: root.controller.editDraft = text
                    Keys.onReturnPressed: root.controller.commitByReturn(root.key)
                    Keys.onEscapePressed: (event) => { event.accepted = true; root.controller.escapeEdit(root.key) }
                    onActiveFocusChanged: if (!activeFocus) blurCheck.restart()
                }
                // Moving between the link editor's two fields is not a blur: wait a turn.
                Timer {
                    id: blurCheck
                    interval: 0
                    onTriggered: if (!titleField.activeFocus && !editField.activeFocus
                                     && Application.state === Qt.ApplicationActive)
                        root.controller.blurEdit(root.key)
                }
            }
        }

        Text {
            id: labelText
            visible: !root.isEditing
            objectName: "panelRow.text"
            Layout.fillWidth: true
            text: root.label
            textFormat: Text.PlainText
            wrapMode: root.kind === "link" ? Text.NoWrap : Text.Wrap
            elide: root.kind === "link" ? Text.ElideRight : Text.ElideNone
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            font.strikeout: root.isDone
            color: root.kind === "link" ? (root.linkUrl.length > 0 ? Theme.color.accent : Theme.color.textSecondary)
                 : root.isDone ? Theme.color.withOpacity(Theme.color.textSecondary, 0.7) : Theme.color.textPrimary
            MouseArea {
                anchors.fill: parent
                enabled: root.kind === "link" && root.linkUrl.length > 0
                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                hoverEnabled: enabled
                MacToolTip {
                    text: root.storedUrl
                    shown: parent.enabled && parent.containsMouse
                    delay: 0
                }
                onClicked: root.controller.openLink(root.linkUrl)
            }
        }

        MacPanelRowControls {
            visible: root.canEdit && !root.isEditing
            Layout.alignment: root.leadingAlignment
            editHelp: MacTaskDetailTexts.editHelp(root.kind)
            deleteHelp: MacTaskDetailTexts.deleteHelp(root.kind)
            isRevealed: root.controller.hoveredKey === root.key
            onEditClicked: root.controller.beginEdit(root.key)
            onDeleteClicked: root.controller.requestDeletion(root.key)
        }
    }
    MacBottomHairline { visible: root.showsRule }
}
