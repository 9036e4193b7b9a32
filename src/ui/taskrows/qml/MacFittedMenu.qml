import QtQuick
import QtQuick.Controls
import Zelvor

// A task menu or one of its submenus: as wide as its widest item up to `widestAllowed`, beyond
// which the items elide their titles, and kept 8 px inside the window. Its items draw their titles
// as plain text, also the items that open submenus.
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
    // The height once its items are laid out, known before it first opens.
    readonly property real fittedHeight: {
        let height = topPadding + bottomPadding
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (item)
                height += item.implicitHeight
        }
        return Math.max(implicitHeight, height)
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
}
