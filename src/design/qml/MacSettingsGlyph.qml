import QtQuick
import Zelvor

// A square tile of `size` points (as passed) washed in `tint`, with a symbol at half its size.
Rectangle {
    id: root

    property string symbol
    property color tint: Theme.color.accent
    property real size: 28

    implicitWidth: size
    implicitHeight: size
    color: Theme.color.withOpacity(tint, 0.12)
    Accessible.ignored: true

    SymbolIcon {
        objectName: "settingsGlyph.symbol"
        anchors.centerIn: parent
        name: root.symbol
        size: root.size * 0.5
        weight: Font.Medium
        color: root.tint
    }
}
