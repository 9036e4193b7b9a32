import QtQuick
import Zelvor

// A timed occurrence in its day column of the time grid: the entry's tint with an accent bar,
// its symbol and title, and below them, when the block is tall enough, its project and times.
// Blocks whose times overlap lie over one another at the column's full width, a later one on top:
// the tint is laid on the page's background inside the block, so the block on top covers the
// texts beneath it instead of mixing with them, and only its tooltip shows.
// A crowded week shows dozens of these at once and a scope switch lays them all out before its
// first frame, so the block stays flat: one tinted root, its texts placed directly, one handler
// each for taps and hover, and the tooltip made only when first pointed at.
Rectangle {
    id: root

    required property string occurrenceId
    required property real itemX
    required property real itemY
    required property real itemWidth
    required property real itemHeight
    required property string title
    required property string symbol
    required property color colorLight
    required property color colorDark
    required property string timeText
    required property string projectName
    required property string help
    required property bool showsSecondLine
    property bool isDayScope: false

    signal opened(string occurrenceId)
    signal menuRequested(string occurrenceId, Item target, real x, real y)

    readonly property color tint: Theme.isDark ? colorDark : colorLight
    readonly property real inset: Theme.metrics.scaled(6)
    readonly property real gap: Theme.metrics.scaled(4)
    readonly property real firstLineTop: Theme.metrics.scaled(2)
    readonly property real firstLineHeight: Math.max(glyph.height, titleText.height)
    readonly property real secondLineTop: firstLineTop + firstLineHeight + Theme.metrics.scaled(1)
    readonly property real textRight: width - inset

    // Where a centred item of `size` starts on the first line, rounded as centring anchors round
    // so the symbol and title fall on the same pixels as beside any other centred text.
    function firstLineY(size) {
        return firstLineTop + centre(firstLineHeight) - centre(size)
    }
    function centre(size) {
        return Math.trunc(size) % 2 ? (size + 1) / 2 : size / 2
    }

    objectName: "calendarBlock." + occurrenceId
    x: itemX
    y: itemY
    width: itemWidth
    height: itemHeight
    color: Qt.tint(Theme.color.pageBackground, Theme.color.withOpacity(tint, 0.12))

    Rectangle {
        width: 3
        height: parent.height
        color: root.tint
    }
    SymbolIcon {
        id: glyph
        x: root.inset
        y: root.firstLineY(height)
        name: root.symbol
        size: Theme.metrics.scaled(9)
        weight: Font.DemiBold
        color: root.tint
    }
    Text {
        id: titleText
        x: glyph.x + glyph.width + root.gap
        y: root.firstLineY(height)
        width: root.textRight - x
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Theme.color.textPrimary
        font.pointSize: Theme.metrics.scaled(root.isDayScope ? 13 : 11) * Theme.pointsPerPixel
        font.weight: Font.Medium
    }
    // The project and the times run on one line cut at the block's inner edge; a short block
    // leaves them empty so it lays out no text it would not show.
    Text {
        id: projectText
        x: root.inset
        y: root.secondLineTop
        width: Math.max(0, Math.min(implicitWidth, root.textRight - x))
        clip: implicitWidth > width
        visible: root.showsSecondLine && root.projectName.length > 0
        text: root.showsSecondLine ? root.projectName : ""
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
    }
    Text {
        x: projectText.visible ? projectText.x + projectText.implicitWidth + root.gap : root.inset
        y: root.secondLineTop
        width: Math.max(0, Math.min(implicitWidth, root.textRight - x))
        clip: implicitWidth > width
        visible: root.showsSecondLine
        text: root.showsSecondLine ? root.timeText : ""
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
    }
    HoverHandler {
        id: hover
        blocking: true
    }
    MacToolTip {
        text: root.help
        shown: hover.hovered
    }
    // A block takes its clicks for itself: the hour slot beneath it must not start a new event.
    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onTapped: (point, button) => {
            if (button === Qt.RightButton)
                root.menuRequested(root.occurrenceId, root, point.position.x, point.position.y)
            else
                root.opened(root.occurrenceId)
        }
    }
    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.description: root.help
}
