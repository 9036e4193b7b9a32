import QtQuick
import QtQuick.Layouts
import Zelvor

// The line under a notification's message: the project's glyph and name with a dot when it has
// a project, then the age with its full date as tooltip.
RowLayout {
    id: meta

    property bool hasProject
    property string projectName
    property string projectIcon
    property string relativeTime
    property string timeTooltip

    spacing: Theme.metrics.scaled(4)

    ProjectIconGlyph {
        visible: meta.hasProject
        icon: meta.projectIcon.length > 0 ? meta.projectIcon : undefined
        size: Theme.metrics.scaled(11)
        tint: Theme.color.textSecondary
        weight: Font.DemiBold
    }
    Text {
        objectName: "notificationMeta.project"
        visible: meta.hasProject
        Layout.maximumWidth: Theme.metrics.scaled(220)
        text: meta.projectName
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
        font.weight: Font.Medium
    }
    Text {
        visible: meta.hasProject
        text: "·"
        textFormat: Text.PlainText
        color: Theme.color.withOpacity(Theme.color.textSecondary, 0.6)
        font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
        font.weight: Font.Medium
    }
    Text {
        objectName: "notificationMeta.time"
        text: meta.relativeTime
        textFormat: Text.PlainText
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
        font.weight: Font.Medium
        HoverHandler { id: timeHover }
        MacToolTip {
            text: meta.timeTooltip
            shown: timeHover.hovered
        }
    }
}
