import QtQuick
import Zelvor

// The square-cornered count badge beside a band's title. The caller picks the font size and
// weight so the chip matches the band's text, and speaks the count itself.
Rectangle {
    id: root

    property int count: 0
    property real fontSize: 10
    property int fontWeight: Font.DemiBold

    function scaled(base) { return Theme.metrics.scaled(base) }

    implicitWidth: Math.max(scaled(20), label.implicitWidth + 2 * scaled(6))
    implicitHeight: Math.max(scaled(20), label.implicitHeight)
    color: Theme.color.chipFill

    Text {
        id: label
        anchors.centerIn: parent
        text: DesignText.countText(root.count)
        textFormat: Text.PlainText
        color: Theme.color.textSecondary
        font.pointSize: root.fontSize * Theme.pointsPerPixel
        font.weight: root.fontWeight
        Accessible.ignored: true
    }
}
