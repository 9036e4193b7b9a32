import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// Renames a task or an event in place: takes focus once shown, saves on Return or a real loss of
// focus, cancels on Escape, and reports once through committed(title) or cancelled().
Item {
    id: root

    property string title
    property int lineCeiling: 5
    readonly property alias finished: editor.finished
    readonly property alias draft: editor.draft

    signal committed(string title)
    signal cancelled()

    implicitWidth: surface.implicitWidth + Theme.metrics.scaled(12) + Theme.metrics.scaled(20)
    implicitHeight: surface.implicitHeight + 2 * Theme.metrics.scaled(6)

    Accessible.role: Accessible.EditableText
    Accessible.name: "Rename task"
    Accessible.description: "Press Return to save or Escape to cancel"

    InlineTitleEditorModel {
        id: editor
        title: root.title
        field: area
        onCommitted: (text) => root.committed(text)
        onCancelled: root.cancelled()
        onFinishedChanged: if (finished) area.focus = false
    }

    MacAuthoringFieldSurface {
        id: surface
        x: Theme.metrics.scaled(12)
        y: Theme.metrics.scaled(6)
        width: root.width - Theme.metrics.scaled(12) - Theme.metrics.scaled(20)
        isFocused: area.activeFocus
        radius: Theme.metrics.scaled(12)

        RowLayout {
            width: parent.width
            spacing: Theme.metrics.scaled(8)

            SymbolIcon {
                objectName: "inlineTitleEditor.pencil"
                Layout.alignment: Qt.AlignVCenter
                name: "pencil"
                size: Theme.metrics.scaled(11)
                weight: Font.DemiBold
                color: area.activeFocus ? Theme.color.accent : Theme.color.withOpacity(Theme.color.textSecondary, 0.75)
            }
            Flickable {
                id: flick
                objectName: "inlineTitleEditor.flickable"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(area.implicitHeight, area.lineHeight * root.lineCeiling)
                contentHeight: area.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                TextArea.flickable: TextArea {
                    id: area
                    objectName: "inlineTitleEditor.field"
                    // The height of one line of the field's text, padding aside.
                    readonly property real lineHeight: contentHeight / Math.max(1, lineCount)
                    text: editor.draft
                    placeholderText: "Task title"
                    placeholderTextColor: Theme.color.textSecondary
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    padding: 0
                    background: null
                    color: Theme.color.textPrimary
                    selectionColor: Theme.color.withOpacity(Theme.color.accent, 0.3)
                    selectedTextColor: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                    Accessible.name: "Rename task"
                    onTextChanged: if (text !== editor.draft) editor.draft = text
                    Keys.onReturnPressed: (event) => { event.accepted = true; editor.save() }
                    Keys.onEnterPressed: (event) => { event.accepted = true; editor.save() }
                    Keys.onEscapePressed: (event) => { event.accepted = true; editor.cancel() }
                }
            }
        }
    }

    // On the next turn of the event loop, once the field is in its window.
    Timer {
        interval: 0
        running: true
        onTriggered: if (!editor.finished) area.forceActiveFocus()
    }
}
