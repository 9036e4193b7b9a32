import QtQuick
import Zelvor

// A titled flow of people: who did or did not check in on the viewed day.
Column {
    id: roster

    property string title
    property MacCheckInRosterModel people
    property color accent: Theme.color.withOpacity(Theme.color.textSecondary, 0.3)

    spacing: Theme.metrics.scaled(8)

    Text {
        objectName: roster.objectName + ".title"
        text: roster.title
        textFormat: Text.PlainText
        font.capitalization: Font.AllUppercase
        font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
        font.letterSpacing: Theme.metrics.tracking(1.4)
        color: Theme.color.textSecondary
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    MacWrapLayout {
        width: roster.width
        height: implicitHeight
        spacing: Theme.metrics.scaled(8)
        Repeater {
            model: roster.people
            delegate: MacRosterChip {
                objectName: roster.objectName + ".chip." + profileId
                accent: roster.accent
            }
        }
    }
}
