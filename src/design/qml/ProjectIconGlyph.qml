import QtQuick
import Zelvor

// A project's stored icon: a single emoji as text, a known icon name as its symbol in `tint`,
// otherwise "folder.fill" in `tint` at `fallbackSize` (callers that must always show something),
// or nothing when `fallbackSize` is 0.
Item {
    id: root

    property var icon
    property real size: 12
    property color tint: Theme.color.accent
    property int weight: Font.DemiBold
    property real fallbackSize: 0

    readonly property string kind: DesignText.projectIconKind(icon)

    implicitWidth: glyph.visible ? glyph.implicitWidth : 0
    implicitHeight: glyph.visible ? glyph.implicitHeight : 0
    Accessible.ignored: true

    Text {
        id: emoji
        objectName: "projectIcon.emoji"
        anchors.centerIn: parent
        visible: root.kind === "emoji"
        text: visible ? DesignText.projectIconText(root.icon) : ""
        textFormat: Text.PlainText
        font.pointSize: Math.max(root.size, 1) * Theme.pointsPerPixel
    }

    SymbolIcon {
        id: symbol
        objectName: "projectIcon.symbol"
        anchors.centerIn: parent
        visible: root.kind === "symbol" || (root.kind === "none" && root.fallbackSize > 0)
        name: visible ? DesignText.projectIconSymbolOrFolder(root.icon) : ""
        size: root.kind === "symbol" ? root.size : root.fallbackSize
        weight: root.weight
        color: root.tint
    }

    readonly property Item glyph: emoji.visible ? emoji : symbol
}
