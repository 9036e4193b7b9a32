import QtQuick
import Zelvor

// The small-capitals caption of the project pills: semibold 9, tracked, upper case, one line.
Text {
    id: caption

    // The caption's natural width from its text and font: an eliding Text's own implicit width
    // can lag a change of the font.
    readonly property real naturalWidth: metrics.advanceWidth + 1

    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    color: Theme.color.textSecondary
    font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
    font.weight: Font.DemiBold
    font.capitalization: Font.AllUppercase
    font.letterSpacing: Theme.metrics.tracking(0.72)
    Accessible.ignored: true

    TextMetrics { id: metrics; font: caption.font; text: caption.text }
}
