import QtQuick
import Zelvor

// The grey sentence of an empty list inside a card.
Item {
    id: root

    property string text

    width: parent ? parent.width : implicitWidth
    implicitWidth: label.implicitWidth + 2 * Theme.metrics.scaled(16)
    implicitHeight: label.implicitHeight + 2 * Theme.metrics.scaled(16)

    Text {
        id: label
        objectName: "settingsEmptyRow.text"
        x: Theme.metrics.scaled(16)
        y: Theme.metrics.scaled(16)
        width: root.width - 2 * Theme.metrics.scaled(16)
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
    }
}
