import QtQuick

// The line between two groups of a MacMenu's entries: a mark in its list, where the menu puts a
// separator in the theme's divider colour once it makes its items.
QtObject {
    readonly property bool separatesGroups: true
}
