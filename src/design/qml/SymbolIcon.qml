import QtQuick
import Zelvor

// A named symbol ("chevron.right") drawn from the symbol font at `size` points. Decorative:
// assistive technology skips it, the view around it carries the words.
Text {
    id: root

    property string name
    property real size: 11
    property int weight: Font.Medium

    text: Symbols.glyph(name)
    textFormat: Text.PlainText
    font.family: Theme.symbolFontFamily
    font.pointSize: Math.max(size, 1) * Theme.pointsPerPixel
    font.weight: weight
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
