import QtQuick
import QtQuick.Controls
import Zelvor

// A row's menu or one of its submenus: as wide as its widest item up to `widestAllowed`, beyond
// which the items elide their titles, and kept 8 px inside the window. Its items draw their titles
// as plain text, also the items that open submenus. Context menus open with openAt().
Menu {
    id: menu

    readonly property real widestAllowed: Theme.metrics.scaled(360)
    readonly property real widestItem: {
        let widest = 0
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (item)
                widest = Math.max(widest, item.implicitWidth)
        }
        return widest
    }
    // The height once its items are laid out, known before it first opens; an item held at no
    // height (one a menu hides) takes no room.
    readonly property real fittedHeight: {
        let height = topPadding + bottomPadding
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (item)
                height += item.height
        }
        return Math.max(implicitHeight, height)
    }

    // Opens with its top left at `position` of `target` when there is room, else upwards from it
    // and moved back inside the window.
    function openAt(target, position) {
        const pointer = target.mapToItem(null, position.x, position.y)
        placer.anchorRect = Qt.rect(pointer.x, pointer.y, 0, 0)
        placer.popoverSize = Qt.size(menu.width, menu.fittedHeight)
        placer.windowSize = Qt.size(target.Window.width, target.Window.height)
        popup(target, Qt.point(position.x + placer.popoverX, position.y + placer.popoverY))
    }

    width: Math.min(widestAllowed, Math.max(implicitWidth, widestItem + leftPadding + rightPadding))
    margins: 8
    delegate: MacPlainMenuItem {}

    palette.window: Theme.color.popoverBackground
    palette.base: Theme.color.popoverBackground
    palette.windowText: Theme.color.textPrimary
    palette.text: Theme.color.textPrimary
    palette.light: Theme.color.hoverFill
    palette.midlight: Theme.color.hoverFill
    palette.mid: Theme.color.border
    palette.dark: Theme.color.textSecondary

    MacPopoverPlacer {
        id: placer
        margin: 8
        gap: 0
        leadingAligned: true
    }
}
