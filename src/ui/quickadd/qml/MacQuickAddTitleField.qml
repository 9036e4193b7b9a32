import QtQuick
import QtQuick.Controls
import Zelvor

// The composer's title on its authoring surface. Each edit goes to the composer with the real
// caret; the arrows move the suggestion highlight only while suggestions show (else they move
// the caret), Return applies the highlighted suggestion or submits (never both), Escape is the
// footer's Cancel, and Tab is left to the focus chain.
MacAuthoringFieldSurface {
    id: surface

    required property MacQuickAddView view

    function focusTitle() {
        titleField.forceActiveFocus()
    }

    isFocused: titleField.activeFocus

    TextField {
        id: titleField

        objectName: "quickAddTitle"
        width: surface.width - 2 * Theme.metrics.scaled(12)
        placeholderText: "What needs doing?"
        text: surface.view.title
        background: null
        padding: 0
        color: Theme.color.textPrimary
        placeholderTextColor: Theme.color.textSecondary
        selectionColor: Theme.color.accent
        selectedTextColor: Theme.color.onAccent
        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
        Accessible.name: "Task title"
        onTextEdited: surface.view.editTitle(text, cursorPosition)
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Up || event.key === Qt.Key_Left)
                event.accepted = surface.view.moveHighlight(-1)
            else if (event.key === Qt.Key_Down || event.key === Qt.Key_Right)
                event.accepted = surface.view.moveHighlight(1)
            else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true
                surface.view.submitRequest()
            } else if (event.key === Qt.Key_Escape) {
                event.accepted = true
                surface.view.cancelRequest()
            }
        }
    }
}
