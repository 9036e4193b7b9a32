import QtQuick
import QtQuick.Controls
import Zelvor

// A labelled single-line text field with an optional help line. The page owns the text
// (bind `text` and follow edited()); Return emits submitted(). Nothing is trimmed or checked.
Column {
    id: root

    property string label
    property string placeholder
    property alias text: field.text
    // undefined for no help line.
    property var help

    signal submitted()
    signal edited()

    width: parent ? parent.width : implicitWidth
    spacing: Theme.metrics.scaled(4)

    Text {
        objectName: "settingsField.label"
        width: parent.width
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.color.textPrimary
        font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
        font.weight: Font.Medium
        Accessible.ignored: true
    }
    TextField {
        id: field
        objectName: "settingsField.field"
        width: Math.min(parent.width, Theme.metrics.scaled(360))
        placeholderText: root.placeholder
        placeholderTextColor: Theme.color.textSecondary
        color: Theme.color.textPrimary
        selectionColor: Theme.color.withOpacity(Theme.color.accent, 0.3)
        selectedTextColor: Theme.color.textPrimary
        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
        leftPadding: Theme.metrics.scaled(8)
        rightPadding: Theme.metrics.scaled(8)
        topPadding: Theme.metrics.scaled(8)
        bottomPadding: Theme.metrics.scaled(8)
        background: Rectangle {
            color: Theme.color.surface
            border.width: 1
            border.color: field.activeFocus ? Theme.color.withOpacity(Theme.color.focusRing, 0.5) : Theme.color.border
        }
        Accessible.name: root.label
        Accessible.description: root.help !== undefined && root.help !== null ? root.help : ""
        onAccepted: root.submitted()
        onTextEdited: root.edited()
    }
    Text {
        objectName: "settingsField.help"
        visible: root.help !== undefined && root.help !== null
        width: parent.width
        text: visible ? root.help : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        Accessible.ignored: true
    }
}
