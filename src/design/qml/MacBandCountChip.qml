import QtQuick
import QtQuick.Layouts
import Zelvor

// The square-cornered count badge beside a band's title. The caller picks the font size and
// weight so the chip matches the band's text, and speaks the count itself.
Rectangle {
    id: root

    property int count: 0
    property real fontSize: 10
    property int fontWeight: Font.DemiBold

    implicitWidth: Math.max(Theme.metrics.scaled(20), label.implicitWidth + 2 * Theme.metrics.scaled(6))
    // Natural size in a row: the band's other members give way.
    Layout.minimumWidth: implicitWidth
    implicitHeight: Math.max(Theme.metrics.scaled(20), label.implicitHeight)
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
