import QtQuick
import Zelvor

// The small-capitals caption of the project pills: semibold 9, tracked, upper case, one line.
Text {
    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    color: Theme.color.textSecondary
    font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
    font.weight: Font.DemiBold
    font.capitalization: Font.AllUppercase
    font.letterSpacing: Theme.metrics.tracking(0.72)
    Accessible.ignored: true
}
