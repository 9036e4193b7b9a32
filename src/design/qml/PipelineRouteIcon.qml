import QtQuick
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

    PipelineRoutePainter {
        anchors.fill: parent
        color: root.color
        lineWidth: root.lineWidth
    }
}
