import QtQuick
import Zelvor

// The month grid: the weekday header over the week rows, each day cell with its number, its
// shading outside the month and its "N more" control, and the bars of each row in its lanes.
// Places, counts and texts come from the page's month grid model.
Item {
    id: root

    required property MacCalendarView page
    readonly property MacCalendarMonthGridModel grid: page.monthGrid

    signal menuRequested(string occurrenceId, Item target, real x, real y)

    objectName: "calendarMonthGrid"

    Binding { target: root.grid; property: "width"; value: root.width }
    Binding { target: root.grid; property: "height"; value: Math.max(0, root.height - header.height) }
    Binding { target: root.grid; property: "scale"; value: Theme.interfaceScale }

    Row {
        id: header
        width: parent.width
        Repeater {
            model: root.grid.weekdays
            delegate: Text {
                required property string modelData
                width: root.width / 7
                topPadding: Theme.metrics.scaled(6)
                bottomPadding: Theme.metrics.scaled(6)
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                font.weight: Font.Medium
                font.letterSpacing: 1
            }
        }
    }
    Rectangle {
        anchors.bottom: header.bottom
        width: parent.width
        height: 1
        color: Theme.color.withOpacity(Theme.color.border, 0.55)
    }

    Item {
        id: rows
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Repeater {
            model: root.grid.cells
            delegate: Rectangle {
                id: cell
                required property int index
                required property date cellDate
                required property string dayNumber
                required property bool inMonth
                required property bool isToday
                required property int hiddenCount
                required property string overflowText
                required property real cellX
                required property real cellY
                required property real cellWidth
                required property real cellHeight
                objectName: "calendarMonthGrid.cell." + index
                x: cellX
                y: cellY
                width: cellWidth
                height: cellHeight
                color: inMonth ? "transparent" : Theme.color.withOpacity(Theme.color.subtleFill, 0.25)

                TapHandler {
                    onTapped: root.page.addOn(cell.cellDate)
                }
                MacPressableButton {
                    objectName: "calendarMonthGrid.day." + cell.index
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: Theme.metrics.scaled(2)
                    width: Theme.metrics.scaled(20)
                    height: Theme.metrics.scaled(20)
                    help: "Open this day"
                    Accessible.name: cell.dayNumber
                    onClicked: root.page.openDay(cell.cellDate)
                    background: Rectangle {
                        radius: width / 2
                        color: cell.isToday ? Theme.color.accent : "transparent"
                    }
                    contentItem: Text {
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: cell.dayNumber
                        textFormat: Text.PlainText
                        color: cell.isToday ? "white"
                            : cell.inMonth ? Theme.color.textPrimary
                            : Theme.color.withOpacity(Theme.color.textSecondary, 0.6)
                        font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                        font.weight: Font.Medium
                    }
                }
                MacPressableButton {
                    objectName: "calendarMonthGrid.more." + cell.index
                    visible: cell.hiddenCount > 0
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: Theme.metrics.scaled(15)
                    help: "Open this day to see the rest"
                    Accessible.name: cell.overflowText
                    onClicked: root.page.openDay(cell.cellDate)
                    contentItem: Text {
                        leftPadding: Theme.metrics.scaled(6)
                        rightPadding: Theme.metrics.scaled(6)
                        verticalAlignment: Text.AlignVCenter
                        text: cell.overflowText
                        textFormat: Text.PlainText
                        color: Theme.color.textSecondary
                        font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                        font.weight: Font.DemiBold
                    }
                }
                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: Theme.color.withOpacity(Theme.color.border, 0.55)
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.color.withOpacity(Theme.color.border, 0.55)
                }
            }
        }
        Repeater {
            model: root.grid.bars
            delegate: MacCalendarEntryPiece {
                onOpened: (id) => root.page.openOccurrence(id)
                onMenuRequested: (id, target, x, y) => root.menuRequested(id, target, x, y)
            }
        }
    }
}
