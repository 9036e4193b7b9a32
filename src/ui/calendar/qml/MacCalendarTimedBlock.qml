import QtQuick
import Zelvor

// A timed occurrence in its day column of the time grid: the entry's tint with an accent bar,
// its symbol and title, and below them, when the block is tall enough, its project and times.
Item {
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

    objectName: "calendarBlock." + occurrenceId
    x: itemX
    y: itemY
    width: itemWidth
    height: itemHeight

    Rectangle {
        anchors.fill: parent
        color: Theme.color.withOpacity(root.tint, 0.12)
    }
    Rectangle {
        width: 3
        height: parent.height
        color: root.tint
    }
    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: Theme.metrics.scaled(6)
        anchors.rightMargin: Theme.metrics.scaled(6)
        anchors.topMargin: Theme.metrics.scaled(2)
        spacing: Theme.metrics.scaled(1)
        Row {
            width: parent.width
            spacing: Theme.metrics.scaled(4)
            SymbolIcon {
                id: glyph
                anchors.verticalCenter: parent.verticalCenter
                name: root.symbol
                size: Theme.metrics.scaled(9)
                weight: Font.DemiBold
                color: root.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - glyph.width - parent.spacing
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(root.isDayScope ? 13 : 11) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
        }
        Row {
            width: parent.width
            visible: root.showsSecondLine
            spacing: Theme.metrics.scaled(4)
            clip: true
            Text {
                visible: root.projectName.length > 0
                text: root.projectName
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
            }
            Text {
                text: root.timeText
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
            }
        }
    }
    HoverHandler { id: hover }
    MacToolTip {
        text: root.help
        shown: hover.hovered
    }
    // A block takes its clicks for itself: the hour slot beneath it must not start a new event.
    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
        onTapped: root.opened(root.occurrenceId)
    }
    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
        acceptedButtons: Qt.RightButton
        onTapped: (point) => root.menuRequested(root.occurrenceId, root, point.position.x, point.position.y)
    }
    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.description: root.help
}
