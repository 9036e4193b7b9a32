import QtQuick
import QtQuick.Layouts
import Zelvor

// One release day: its label between two rules, then a card per note.
ColumnLayout {
    id: section

    required property string label
    required property bool isFirst
    required property var entries

    spacing: Theme.metrics.scaled(8)

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: section.isFirst ? Theme.metrics.scaled(12) : Theme.metrics.scaled(24)
        Layout.leftMargin: Theme.metrics.scaled(16)
        Layout.rightMargin: Theme.metrics.scaled(16)
        spacing: Theme.metrics.scaled(12)

        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.color.border; opacity: 0.6 }
        Text {
            text: section.label
            textFormat: Text.PlainText
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
            font.weight: Font.Medium
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.color.border; opacity: 0.6 }
    }

    // A day holds a handful of notes.
    Repeater {
        model: section.entries
        delegate: MacWhatsNewCard {
            required property var modelData
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.scaled(16)
            Layout.rightMargin: Theme.metrics.scaled(16)
            entry: modelData
        }
    }
}
