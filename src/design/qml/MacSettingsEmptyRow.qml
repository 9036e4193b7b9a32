import QtQuick
import Zelvor

// The grey sentence of an empty list inside a card.
Item {
    id: root

    property string text

    function scaled(base) { return Theme.metrics.scaled(base) }

    width: parent ? parent.width : implicitWidth
    implicitWidth: label.implicitWidth + 2 * scaled(16)
    implicitHeight: label.implicitHeight + 2 * scaled(16)

    Text {
        id: label
        objectName: "settingsEmptyRow.text"
        x: root.scaled(16)
        y: root.scaled(16)
        width: root.width - 2 * root.scaled(16)
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.color.textSecondary
        font.pointSize: root.scaled(14) * Theme.pointsPerPixel
    }
}
