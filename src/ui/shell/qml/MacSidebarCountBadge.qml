import QtQuick
import QtQuick.Controls
import Zelvor

// A count in a capsule: the open-task badge in the neutral fill, or with `overdue` the danger
// colour on its 12 % wash with a tooltip. Never abbreviated; hidden from assistive technology,
// the header's accessibility value carries the numbers.
Rectangle {
    id: badge

    property int count
    property bool overdue: false
    property string help

    implicitWidth: Math.max(Theme.metrics.scaled(18), number.implicitWidth + 2 * Theme.metrics.scaled(4))
    implicitHeight: Math.max(Theme.metrics.scaled(16), number.implicitHeight)
    radius: height / 2
    color: overdue ? Theme.color.withOpacity(Theme.color.destructive, 0.12)
                   : Theme.color.withOpacity(Theme.color.subtleFill, 0.62)
    Accessible.ignored: true

    Text {
        id: number
        anchors.centerIn: parent
        text: badge.count
        textFormat: Text.PlainText
        color: badge.overdue ? Theme.color.destructive : Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
        font.weight: badge.overdue ? Font.DemiBold : Font.Medium
    }

    HoverHandler { id: hover; enabled: badge.help.length > 0 }
    MacToolTip {
        text: badge.help
        shown: hover.hovered
        delay: 0
    }
}
