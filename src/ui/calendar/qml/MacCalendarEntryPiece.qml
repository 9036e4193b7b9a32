import QtQuick
import Zelvor

// One occurrence drawn as an all-day chip or a month bar: the entry's tint behind it, the accent
// bar where it starts, its symbol, title and start time. Everything it shows is computed by the
// page; a click opens the entry and a secondary click asks for its menu.
Item {
    id: root

    required property string occurrenceId
    required property real itemX
    required property real itemY
    required property real itemWidth
    required property real itemHeight
    required property real leadingInset
    required property real trailingInset
    required property string title
    required property string symbol
    required property color colorLight
    required property color colorDark
    required property string timeText
    required property string help
    required property bool showsTime
    required property bool showsAccent

    signal opened(string occurrenceId)
    signal menuRequested(string occurrenceId, Item target, real x, real y)

    readonly property color tint: Theme.isDark ? colorDark : colorLight

    x: itemX
    y: itemY
    width: itemWidth
    height: itemHeight

    MacPressableButton {
        id: button
        objectName: "calendarEntry." + root.occurrenceId
        anchors.fill: parent
        anchors.leftMargin: root.leadingInset
        anchors.rightMargin: root.trailingInset
        help: root.help
        Accessible.name: root.title
        onClicked: root.opened(root.occurrenceId)
        background: Rectangle {
            color: Theme.color.withOpacity(root.tint, button.hovered ? 0.2 : 0.12)
            Behavior on color { MotionColorAnimation {} }
            Rectangle {
                visible: root.showsAccent
                width: Theme.metrics.scaled(2)
                height: parent.height
                color: root.tint
            }
        }
        contentItem: Item {
            Row {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: Theme.metrics.scaled(6)
                anchors.rightMargin: Theme.metrics.scaled(6)
                anchors.verticalCenter: parent.verticalCenter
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
                        - (time.visible ? time.implicitWidth + parent.spacing : 0)
                    text: root.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                }
                Text {
                    id: time
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.showsTime
                    text: root.timeText
                    textFormat: Text.PlainText
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
            }
        }
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (point) => root.menuRequested(root.occurrenceId, root, point.position.x, point.position.y)
    }
}
