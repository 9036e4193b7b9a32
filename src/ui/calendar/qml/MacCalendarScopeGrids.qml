import QtQuick
import Zelvor

// The grid of the page's scope: the month grid, or the time grid for the week and the day. The
// shown scope's grid is made at once; once it is there, the other grid is made hidden, a piece
// at a time between frames, so the first switch to it finds a grid that exists instead of making
// all its items while the user waits (should a switch come first, the rest is made at once).
// Both are then kept: a switch hands the kept grid its new layout.
Item {
    id: root

    required property MacCalendarView page
    readonly property bool showsMonth: page.scope === "month"
    // Both grids exist: any switch only lays out a kept grid.
    readonly property bool isSettled: monthLoader.status === Loader.Ready && timeLoader.status === Loader.Ready

    signal menuRequested(string occurrenceId, Item target, real x, real y)

    function makeShownGrid() {
        if (showsMonth)
            monthLoader.made = true
        else
            timeLoader.made = true
    }
    onShowsMonthChanged: makeShownGrid()
    Component.onCompleted: makeShownGrid()

    Loader {
        id: monthLoader
        property bool made: false
        anchors.fill: parent
        active: made
        asynchronous: !visible
        visible: root.showsMonth
        onLoaded: timeLoader.made = true
        sourceComponent: MacCalendarMonthGrid {
            page: root.page
            onMenuRequested: (id, target, x, y) => root.menuRequested(id, target, x, y)
        }
    }
    Loader {
        id: timeLoader
        property bool made: false
        anchors.fill: parent
        active: made
        asynchronous: !visible
        visible: !root.showsMonth
        onLoaded: monthLoader.made = true
        sourceComponent: MacCalendarTimeGrid {
            page: root.page
            onMenuRequested: (id, target, x, y) => root.menuRequested(id, target, x, y)
        }
    }
}
