import QtQuick
import Zelvor

// The grid of the page's scope: the month grid, or the time grid for the week and the day. Each
// grid is made the first time its scope shows and then kept, hidden while the other one shows,
// so a scope switch hands the kept grid its new layout instead of making all its items again.
Item {
    id: root

    required property MacCalendarView page
    readonly property bool showsMonth: page.scope === "month"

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
        visible: root.showsMonth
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
        visible: !root.showsMonth
        sourceComponent: MacCalendarTimeGrid {
            page: root.page
            onMenuRequested: (id, target, x, y) => root.menuRequested(id, target, x, y)
        }
    }
}
