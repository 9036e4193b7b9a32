import QtQuick
import QtQuick.Templates as T

// Closes a modal popup that is let go while still open: its owner's state ended (a Loader turned
// off, a sheet's request went) or its page went. A popup destroyed open leaves its dimming in the
// window's overlay, where it takes every later click; closing it first takes the dimming away.
// Typed by the templates' Popup, which every dialog, menu and styled popup derives from.
QtObject {
    required property T.Popup popup

    Component.onDestruction: if (popup && popup.visible) popup.close()
}
