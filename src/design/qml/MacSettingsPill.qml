import QtQuick
import Zelvor

// A small upper-case tag in `tint` on its light wash, on one line.
Rectangle {
    id: root

    property string text
    property color tint: Theme.color.accent

    implicitWidth: label.implicitWidth + 2 * Theme.metrics.scaled(4)
    implicitHeight: label.implicitHeight + 2 * Theme.metrics.scaled(2)
    color: Theme.color.withOpacity(tint, 0.12)
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Text {
        id: label
        objectName: "settingsPill.text"
        x: Theme.metrics.scaled(4)
        y: Theme.metrics.scaled(2)
        width: root.width - 2 * Theme.metrics.scaled(4)
        text: root.text
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        color: root.tint
        font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
    }
}
