import QtQuick
import QtQuick.Controls
import Zelvor

// A modal sheet over the main window. It cannot be dismissed by Escape or a click outside:
// whoever shows it closes it. It tells the main window while it is attached.
Popup {
    id: sheet

    parent: Overlay.overlay
    modal: true
    MacCloseOnDestruction { popup: sheet }
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    background: Rectangle { color: Theme.color.pageBackground }
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, Theme.isDark ? 0.4 : 0.2) }
    onOpened: if (MacApp.mainWindow) MacApp.mainWindow.sheetOpened()
    onClosed: if (MacApp.mainWindow) MacApp.mainWindow.sheetClosed()
}
