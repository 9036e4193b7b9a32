import QtQuick
import Zelvor

// The small upper-case heading above a group of suggestions or people.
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
    font.letterSpacing: 1.4 * Theme.interfaceScale
}
