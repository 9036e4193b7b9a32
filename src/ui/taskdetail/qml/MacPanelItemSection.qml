import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The subtasks, notes or links of the task detail panel: a band with its add button, the add
// row, and one row per item with inline editing, hover controls, a context menu and deletion
// through the panel's confirmation. `kind` is "subtask", "note" or "link".
ColumnLayout {
    id: root

    required property MacTaskDetailPanelController controller
    required property string kind

    readonly property MacPanelItemListModel rows: kind === "subtask" ? controller.subtaskRows
                              : kind === "note" ? controller.noteRows : controller.linkRows
    readonly property bool inputOpen: kind === "subtask" ? controller.subtasksInputOpen
                                    : kind === "note" ? controller.notesInputOpen : controller.linksInputOpen
    readonly property string symbol: MacTaskDetailTexts.sectionSymbol(kind)

    function openInput() {
        if (kind === "subtask") controller.subtasksInputOpen = true
        else if (kind === "note") controller.notesInputOpen = true
        else controller.linksInputOpen = true
    }
    function setDraft(text) {
        if (kind === "subtask") controller.subtaskDraft = text
        else if (kind === "note") controller.noteDraft = text
        else controller.linkDraft = text
    }

    objectName: "panelSection." + kind
    spacing: 0
    Layout.fillWidth: true

    MacSectionBand {
        Layout.fillWidth: true
        accent: root.kind === "subtask" ? Theme.sectionAccent.subtasks
              : root.kind === "note" ? Theme.sectionAccent.notes : Theme.sectionAccent.links
        symbol: root.symbol
        title: MacTaskDetailTexts.sectionTitle(root.kind)
        count: root.kind === "subtask" ? root.controller.subtaskBandCount : undefined
        trailing: MacSectionAddButton {
            objectName: "panelSection." + root.kind + ".add"
            visible: !root.inputOpen && root.controller.canEditContent
            help: MacTaskDetailTexts.addHelp(root.kind)
            onClicked: root.openInput()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        visible: root.rows.count > 0 || root.inputOpen

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: content.implicitHeight
            color: Theme.color.withOpacity(Theme.color.subtleFill, 0.25)

            ColumnLayout {
                id: content
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 0

                Loader {
                    Layout.fillWidth: true
                    active: root.inputOpen
                    visible: active
                    sourceComponent: MacPanelInputRow {
                        symbol: MacTaskDetailTexts.addRowSymbol(root.kind)
                        placeholder: MacTaskDetailTexts.addPlaceholder(root.kind)
                        text: root.kind === "subtask" ? root.controller.subtaskDraft
                            : root.kind === "note" ? root.controller.noteDraft : root.controller.linkDraft
                        hasRule: root.rows.count > 0
                        onEdited: (text) => root.setDraft(text)
                        onCommitted: (text) => root.controller.commitAdd(root.kind, text)
                        onClosed: root.controller.closeAdd(root.kind)
                    }
                }

                Repeater {
                    model: root.rows
                    delegate: MacPanelItemRowView {
                        required property int itemIndex
                        required property string text
                        required property bool done
                        required property string url
                        required property string openableUrl
                        required property bool hasRule
                        Layout.fillWidth: true
                        controller: root.controller
                        kind: root.kind
                        symbol: root.symbol
                        rowIndex: itemIndex
                        label: text
                        isDone: done
                        storedUrl: url
                        linkUrl: openableUrl
                        showsRule: hasRule
                    }
                }
            }
        }
    }
}
