import QtQuick
import Zelvor

// The right-click menu of a task row, drawn from the entries of its model: actions, toggles,
// submenus with section headers, plain texts and separators. Each choice goes back to the model,
// which hands it to the page. Pages open it with openAt() from a right-button TapHandler.
MacFittedMenu {
    id: root

    property MacTaskContextMenuModel model

    // Opens with its top left at `position` of `target` when there is room, else upwards from it
    // and moved back inside the window.
    function openAt(target, position) {
        const pointer = target.mapToItem(null, position.x, position.y)
        placer.anchorRect = Qt.rect(pointer.x, pointer.y, 0, 0)
        placer.popoverSize = Qt.size(root.width, root.fittedHeight)
        placer.windowSize = Qt.size(target.Window.width, target.Window.height)
        popup(target, Qt.point(position.x + placer.popoverX, position.y + placer.popoverY))
    }

    MacPopoverPlacer {
        id: placer
        margin: 8
        gap: 0
        leadingAligned: true
    }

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
