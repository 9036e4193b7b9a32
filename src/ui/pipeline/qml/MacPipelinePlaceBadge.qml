import QtQuick
import Zelvor

// A ranked card's place, in a small circle at the card's leading edge.
Rectangle {
    id: root

    property int place: 1
    property bool isActive: false

    implicitWidth: Theme.metrics.scaled(20)
    implicitHeight: Theme.metrics.scaled(20)
    radius: width / 2
    color: isActive ? Theme.color.withOpacity(Theme.color.accent, 0.14)
                    : Theme.color.withOpacity(Theme.color.textPrimary, 0.07)
    Behavior on color { MotionColorAnimation {} }

    Text {
        anchors.centerIn: parent
        text: String(root.place)
        textFormat: Text.PlainText
        font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
        color: root.isActive ? Theme.color.accent : Theme.color.textSecondary
    }
}
