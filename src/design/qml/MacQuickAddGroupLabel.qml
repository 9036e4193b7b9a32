import QtQuick
import Zelvor

// The small upper-case heading above a group of rows or chips (a picker's team and external
// people, a block of suggestions). `inset` pads both sides as given.
Text {
    property string title
    property real inset: 0

    text: title
    font.capitalization: Font.AllUppercase
    textFormat: Text.PlainText
    leftPadding: inset
    rightPadding: inset
    topPadding: Theme.metrics.scaled(8)
    bottomPadding: Theme.metrics.scaled(2)
    color: Theme.color.textSecondary
    font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
    font.weight: Font.DemiBold
    // Tracking follows the interface size exactly, unrounded.
    font.letterSpacing: 1.4 * Theme.interfaceScale
    Accessible.role: Accessible.Heading
    Accessible.name: title
}
