import QtQuick
import Zelvor

// A titled section of a settings page: the label in tracked capitals, an optional explanation,
// then the group's cards, 8 apart.
Column {
    id: root

    property string label
    // undefined for no explanation.
    property var detail

    width: parent ? parent.width : implicitWidth
    spacing: Theme.metrics.scaled(8)

    Text {
        objectName: "settingsGroup.label"
        width: parent.width
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        font.letterSpacing: Theme.metrics.tracking(1.54)
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        objectName: "settingsGroup.detail"
        visible: root.detail !== undefined && root.detail !== null
        width: parent.width
        text: visible ? root.detail : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
    }
}
