import QtQuick
import Zelvor

// A sidebar section's title: shown in capitals (the stored label keeps its case), small and
// letter-spaced.
Text {
    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    color: Theme.color.textPrimary
    font.capitalization: Font.AllUppercase
    font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
    font.weight: Font.DemiBold
    font.letterSpacing: Theme.metrics.tracking(1.4)
}
