import QtQuick
import Zelvor

// The right-click menu of a task row, drawn from the entries of its model: actions, toggles,
// submenus with section headers, plain texts and separators. Each choice goes back to the model,
// which hands it to the page. Pages open it with openAt() from a right-button TapHandler.
MacFittedMenu {
    id: root

    property MacTaskContextMenuModel model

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
