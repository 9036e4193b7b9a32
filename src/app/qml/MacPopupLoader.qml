import QtQuick

// Makes its popup (a sheet, an alert, a menu) the first time it is wanted and keeps it from then
// on: the window's first frame shows none of them, and a popup that closes must outlive its
// closing, which it reports to the window.
Loader {
    // Whether the popup is wanted now; usually the same rule as its visibility.
    property bool wanted: false
    property bool made: false

    active: wanted || made
    onLoaded: made = true
}
