import QtQuick
import QtQuick.Controls
import Zelvor

// A menu of the menu bar in the theme's colours. Its entries (actions, MacMenuSeparator marks,
// and Instantiators that insert items of their own) are declared as usual, but the menu makes its
// items only when it first opens: the window's first frame shows no menu, while the actions and
// their shortcuts exist from the start, so a shortcut works before its menu was ever opened.
// (A menu's items do not take the bar's palette, so the colours are the theme's own.)
Menu {
    id: menu

    default property list<QtObject> entries
    // Whether the items were made (the menu opened once).
    property bool filled: false

    readonly property Component separator: Component {
        MacDividerMenuSeparator {}
    }

    function fill() {
        if (filled)
            return
        for (let index = 0; index < entries.length; ++index) {
            const entry = entries[index]
            if (entry instanceof Action)
                addAction(entry)
            else if (entry.separatesGroups === true)
                addItem(separator.createObject(contentItem))
        }
        filled = true
    }

    delegate: MacMenuItem {}

    background: Rectangle {
        implicitWidth: Theme.metrics.scaled(220)
        color: Theme.color.popoverBackground
        border.color: Theme.color.border
        radius: Theme.metrics.scaled(6)
    }

    onAboutToShow: fill()
}
