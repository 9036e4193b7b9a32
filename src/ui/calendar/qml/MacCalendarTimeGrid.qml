import QtQuick
import QtQuick.Controls
import Zelvor

// The week and day time grid: the all-day row, the column headers (week scope), and 24 hour rows
// that scroll, with the timed blocks over them. Every place and text comes from the page's time
// grid model; empty space asks the page for a new event, blocks and chips open their entry.
// Each day column takes the clicks and hover of its hour slots itself, so a change of week or
// scope moves a handful of items instead of making a slot item per day and hour.
Item {
    id: root

    required property MacCalendarView page
    readonly property MacCalendarTimeGridModel grid: page.timeGrid

    signal menuRequested(string occurrenceId, Item target, real x, real y)

    objectName: "calendarTimeGrid"

    Binding { target: root.grid; property: "width"; value: root.width }
    Binding { target: root.grid; property: "scale"; value: Theme.interfaceScale }

    component GridLine: Rectangle {
        color: Theme.color.withOpacity(Theme.color.border, 0.55)
    }

    Column {
        anchors.fill: parent
        spacing: 0

        // All-day row.
        Item {
            id: allDay
            objectName: "calendarTimeGrid.allDay"
            width: parent.width
            height: root.grid.allDayHeight
            Text {
                x: 0
                width: root.grid.labelWidth
                topPadding: Theme.metrics.scaled(6)
                horizontalAlignment: Text.AlignRight
                text: "all-day"
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
            }
            Repeater {
                model: root.grid.dayCount
                delegate: Item {
                    id: allDayCell
                    required property int index
                    objectName: "calendarTimeGrid.allDayCell." + index
                    x: root.grid.gutter + index * root.grid.columnWidth
                    width: root.grid.columnWidth
                    height: allDay.height
                    GridLine { width: 1; height: parent.height }
                    TapHandler {
                        onTapped: root.page.addOn(root.grid.dayAt(allDayCell.index))
                    }
                }
            }
            Repeater {
                model: root.grid.chips
                delegate: MacCalendarEntryPiece {
                    onOpened: (id) => root.page.openOccurrence(id)
                    onMenuRequested: (id, target, x, y) => root.menuRequested(id, target, x, y)
                }
            }
            GridLine { anchors.bottom: parent.bottom; width: parent.width; height: 1 }
        }

        // Column headers, week scope only.
        Item {
            id: headers
            objectName: "calendarTimeGrid.headers"
            visible: !root.grid.isDayScope
            width: parent.width
            height: visible ? headerColumn.implicitHeight : 0
            Repeater {
                model: root.grid.dayCount
                delegate: Item {
                    id: headerCell
                    required property int index
                    readonly property var header: root.grid.dayHeaders[index] ?? {}
                    x: root.grid.gutter + index * root.grid.columnWidth
                    width: root.grid.columnWidth
                    height: headers.height
                    GridLine { width: 1; height: parent.height }
                    Column {
                        anchors.centerIn: parent
                        spacing: Theme.metrics.scaled(1)
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: headerCell.header.weekday ?? ""
                            textFormat: Text.PlainText
                            color: Theme.color.textSecondary
                            font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                            font.weight: Font.DemiBold
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: headerCell.header.dayNumber ?? ""
                            textFormat: Text.PlainText
                            color: headerCell.header.isToday ? Theme.color.accent : Theme.color.textPrimary
                            font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                            font.weight: Font.Medium
                        }
                    }
                }
            }
            // Sizes the row: one header's text and its padding.
            Column {
                id: headerColumn
                visible: false
                topPadding: Theme.metrics.scaled(6)
                bottomPadding: Theme.metrics.scaled(6)
                spacing: Theme.metrics.scaled(1)
                Text { text: "MON"; font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel }
                Text { text: "30"; font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel }
            }
            GridLine { anchors.bottom: parent.bottom; width: parent.width; height: 1 }
        }

        Flickable {
            id: hours
            objectName: "calendarTimeGrid.hours"
            width: parent.width
            height: parent.height - allDay.height - headers.height
            clip: true
            contentWidth: width
            contentHeight: 24 * root.grid.hourHeight
            // Room for the label of the first hour shown, which sits across its row's top line.
            topMargin: root.grid.hoursTopInset
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            // The grid opens on 08:00 each time it comes on screen; afterwards the scroll is the
            // user's. It follows the time of day at the top rather than the pixels, so a change of
            // the hour height (week to day, or the interface scale) keeps the same hours in view.
            property bool placed: false
            property real shownTime: root.grid.firstShownHour
            // The hour height the scroll is laid out for: a move while the grid takes another one
            // (the content shrinking under the scroll) says nothing about the time shown.
            property real scrollHourHeight: 0
            function placeOnce() {
                if (placed || height <= 0 || !visible)
                    return
                placed = true
                scrollTo(root.grid.firstShownHour)
            }
            function scrollTo(time) {
                scrollHourHeight = root.grid.hourHeight
                contentY = ScrollPosition.clampedContentY(root.grid.contentYAt(time), height,
                                                          24 * root.grid.hourHeight, topMargin)
            }
            onContentYChanged: {
                if (placed && scrollHourHeight === root.grid.hourHeight)
                    shownTime = root.grid.timeOfDayAt(contentY)
            }
            onHeightChanged: placeOnce()
            onVisibleChanged: {
                if (!visible)
                    placed = false
                placeOnce()
            }
            Component.onCompleted: placeOnce()
            Connections {
                target: root.grid
                function onGeometryChanged() {
                    if (hours.placed && root.grid.hourHeight !== hours.scrollHourHeight)
                        hours.scrollTo(hours.shownTime)
                }
            }

            Repeater {
                model: root.grid.dayCount
                delegate: Item {
                    id: dayColumn
                    required property int index
                    objectName: "calendarTimeGrid.column." + index
                    x: root.grid.gutter + index * root.grid.columnWidth
                    width: root.grid.columnWidth
                    height: hours.contentHeight
                    // The hovered hour slot's fill.
                    Rectangle {
                        y: root.grid.hourAt(slotHover.point.position.y) * root.grid.hourHeight
                        width: parent.width
                        height: root.grid.hourHeight
                        color: slotHover.hovered ? Theme.color.withOpacity(Theme.color.textPrimary, 0.05) : "transparent"
                        Behavior on color { MotionColorAnimation {} }
                    }
                    GridLine { width: 1; height: parent.height }
                    HoverHandler { id: slotHover }
                    TapHandler {
                        onTapped: (point) => root.page.addAt(root.grid.dayAt(dayColumn.index),
                                                             root.grid.hourAt(point.position.y))
                    }
                }
            }
            Repeater {
                model: 24
                delegate: Item {
                    id: hourRow
                    required property int index
                    objectName: "mac-calendar-hour-" + index
                    y: index * root.grid.hourHeight
                    width: hours.width
                    height: root.grid.hourHeight
                    Text {
                        width: root.grid.labelWidth
                        y: -Theme.metrics.scaled(6)
                        horizontalAlignment: Text.AlignRight
                        text: root.grid.hourLabels[hourRow.index] ?? ""
                        textFormat: Text.PlainText
                        color: Theme.color.textSecondary
                        font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                        font.weight: Font.DemiBold
                    }
                    // The hour line across the day columns.
                    Rectangle {
                        visible: root.grid.dayCount > 0
                        x: root.grid.gutter
                        width: Math.max(0, parent.width - root.grid.gutter)
                        height: 1
                        color: Theme.color.withOpacity(Theme.color.border, 0.4)
                    }
                }
            }
            Repeater {
                model: root.grid.blocks
                delegate: MacCalendarTimedBlock {
                    isDayScope: root.grid.isDayScope
                    onOpened: (id) => root.page.openOccurrence(id)
                    onMenuRequested: (id, target, x, y) => root.menuRequested(id, target, x, y)
                }
            }
        }
    }
}
