import QtQuick
import QtQuick.Shapes
import Zelvor

// A dashed rectangle drawn inside its bounds: one point wide, dashes of four on and three off.
Shape {
    id: root

    property color strokeColor: Theme.color.divider

    ShapePath {
        strokeColor: root.strokeColor
        strokeWidth: 1
        fillColor: "transparent"
        strokeStyle: ShapePath.DashLine
        dashPattern: [4, 3]
        capStyle: ShapePath.FlatCap
        joinStyle: ShapePath.MiterJoin
        miterLimit: 10
        startX: 0.5
        startY: 0.5
        PathLine { x: root.width - 0.5; y: 0.5 }
        PathLine { x: root.width - 0.5; y: root.height - 0.5 }
        PathLine { x: 0.5; y: root.height - 0.5 }
        PathLine { x: 0.5; y: 0.5 }
    }
}
