import QtQuick
import QtQuick.Layouts
import Zelvor

// Rows a form shows or hides as another choice changes: they slide open or shut and fade with the
// standard motion (short and linear while the desktop reduces motion) instead of jumping in. Its
// children are laid out in a column; hidden, it takes no room.
Item {
    id: root

    property bool shown: true
    property alias spacing: rows.spacing
    default property alias rowsData: rows.data

    implicitWidth: rows.implicitWidth
    implicitHeight: shown ? rows.implicitHeight : 0
    opacity: shown ? 1 : 0
    // Shown at once so the rows can slide in; hidden only once they have slid out.
    visible: shown || opacity > 0 || implicitHeight > 0
    clip: true
    Behavior on implicitHeight { MotionNumberAnimation { standard: true } }
    Behavior on opacity { MotionNumberAnimation { standard: true } }

    ColumnLayout {
        id: rows
        width: root.width
        spacing: 0
    }
}
