import QtQuick
import QtQuick.Shapes
import Zelvor

// The pipeline's route symbol, stroked on a 24-unit grid centred in the shorter side of the
// item, in `color` (the caller's foreground).
Item {
    id: root

    property real size: 16
    property real lineWidth: 1.5
    property color color: Theme.color.textPrimary

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    readonly property real side: Math.min(width, height)
    readonly property real unit: side / 24
    readonly property real originX: (width - side) / 2
    readonly property real originY: (height - side) / 2

    function px(x) { return originX + x * unit }
    function py(y) { return originY + y * unit }

    Shape {
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeColor: root.color
            strokeWidth: root.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            miterLimit: 10

            // The circle round (6, 19), radius 3.
            startX: root.px(9); startY: root.py(19)
            PathArc { x: root.px(3); y: root.py(19); radiusX: 3 * root.unit; radiusY: 3 * root.unit }
            PathArc { x: root.px(9); y: root.py(19); radiusX: 3 * root.unit; radiusY: 3 * root.unit }
            // The route.
            PathLine { x: root.px(17.5); y: root.py(19) }
            PathCubic {
                control1X: root.px(22.2); control1Y: root.py(19)
                control2X: root.px(22.2); control2Y: root.py(12)
                x: root.px(17.5); y: root.py(12)
            }
            PathLine { x: root.px(6.5); y: root.py(12) }
            PathCubic {
                control1X: root.px(1.8); control1Y: root.py(12)
                control2X: root.px(1.8); control2Y: root.py(5)
                x: root.px(6.5); y: root.py(5)
            }
            PathLine { x: root.px(15); y: root.py(5) }
            // The circle round (18, 5), radius 3.
            PathMove { x: root.px(21); y: root.py(5) }
            PathArc { x: root.px(15); y: root.py(5); radiusX: 3 * root.unit; radiusY: 3 * root.unit }
            PathArc { x: root.px(21); y: root.py(5); radiusX: 3 * root.unit; radiusY: 3 * root.unit }
        }
    }
}
