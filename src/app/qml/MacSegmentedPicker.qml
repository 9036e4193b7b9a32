import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// A row of segments, one per option ({ value, title }); the current one is filled.
Rectangle {
    id: picker

    property var options: []
    property string current
    property string accessibleName
    signal picked(string value)

    implicitWidth: segments.implicitWidth + 4
    implicitHeight: Theme.metrics.scaled(26)
    radius: Theme.metrics.scaled(6)
    color: Theme.color.controlFill
    Accessible.role: Accessible.PageTabList
    Accessible.name: accessibleName

    RowLayout {
        id: segments

        anchors.fill: parent
        anchors.margins: 2
        spacing: 0

        Repeater {
            model: picker.options
            delegate: AbstractButton {
                id: segment

                required property var modelData
                readonly property bool selected: modelData.value === picker.current

                Layout.fillHeight: true
                implicitWidth: label.implicitWidth + 2 * Theme.metrics.scaled(10)
                checkable: true
                checked: selected
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.title
                onClicked: picker.picked(segment.modelData.value)
                contentItem: Text {
                    id: label

                    text: segment.modelData.title
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: segment.selected ? Theme.color.textPrimary : Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                    font.weight: segment.selected ? Font.Medium : Font.Normal
                }
                background: Rectangle {
                    radius: Theme.metrics.scaled(5)
                    color: segment.selected ? Theme.color.surface : "transparent"
                    border.width: segment.visualFocus ? 2 : 0
                    border.color: Theme.color.focusRing
                }
            }
        }
    }
}
