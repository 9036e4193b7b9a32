import QtQuick
import QtQuick.Controls
import Zelvor

// The right-click menu of a task row, drawn from the entries of its model: actions, toggles,
// submenus with section headers, plain texts and separators. Each choice goes back to the model,
// which hands it to the page. Pages open it with popup() from a right-button TapHandler.
Menu {
    id: root

    property MacTaskContextMenuModel model

    // The items that open submenus draw their titles as plain text too.
    delegate: MacPlainMenuItem {}

    palette.window: Theme.color.popoverBackground
    palette.base: Theme.color.popoverBackground
    palette.windowText: Theme.color.textPrimary
    palette.text: Theme.color.textPrimary
    palette.light: Theme.color.hoverFill
    palette.midlight: Theme.color.hoverFill
    palette.mid: Theme.color.border
    palette.dark: Theme.color.textSecondary

    Instantiator {
        model: root.model ? root.model.entries : []
        delegate: MacTaskContextMenuEntry {
            required property var modelData
            menu: root
            model: root.model
            entry: modelData
        }
        onObjectAdded: (index, object) => object.attach(index)
        onObjectRemoved: (index, object) => object.detach()
    }
}
