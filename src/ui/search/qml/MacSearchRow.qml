import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// One line of the search list: a group label, or a hit with its project's icon and colour, its
// title and second line, the completed badge and, while highlighted, the return glyph. Entering
// a hit highlights it; a click opens it.
Item {
    id: row

    required property MacSearchPanel panel
    required property bool isLabel
    required property string label
    required property bool isSpacedLabel
    required property string resultId
    required property string title
    required property string subtitle
    required property bool isCompletedTask
    required property string icon
    required property string fallbackSymbol
    required property string tintToken
    required property bool isSelected
    readonly property color tint: Theme.color.projectTint(tintToken)

    signal opened(string resultId)

    objectName: isLabel ? "searchLabel." + label : "searchRow." + resultId
    implicitHeight: isLabel ? labelText.implicitHeight + (isSpacedLabel ? Theme.metrics.scaled(8) : 0)
                              + Theme.metrics.scaled(8) + Theme.metrics.scaled(4)
                            : hit.implicitHeight

    Text {
        id: labelText
        visible: row.isLabel
        x: Theme.metrics.scaled(16)
        y: (row.isSpacedLabel ? Theme.metrics.scaled(8) : 0) + Theme.metrics.scaled(8)
        text: row.label
        textFormat: Text.PlainText
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1.4 * Theme.interfaceScale
    }

    MacPressableButton {
        id: hit
        visible: !row.isLabel
        width: row.width
        padding: 0
        topPadding: Theme.metrics.scaled(7)
        bottomPadding: Theme.metrics.scaled(7)
        Accessible.name: row.title
        Accessible.description: row.subtitle
        onClicked: row.opened(row.resultId)
        onHoveredChanged: if (hovered) row.panel.hover(row.resultId)
        background: Item {
            Rectangle {
                anchors.fill: parent
                color: row.isSelected ? Theme.color.withOpacity(Theme.color.accent, 0.08) : "transparent"
                Behavior on color { MotionColorAnimation {} }
            }
            Rectangle {
                width: 3
                height: parent.height
                color: row.tint
                opacity: row.isSelected ? 1 : 0.38
                Behavior on opacity { MotionNumberAnimation {} }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.color.withOpacity(Theme.color.border, 0.6)
            }
        }
        contentItem: RowLayout {
            spacing: Theme.metrics.scaled(12)
            Item {
                Layout.leftMargin: Theme.metrics.scaled(12)
                implicitWidth: Theme.metrics.scaled(16)
                implicitHeight: Theme.metrics.scaled(16)
                readonly property bool drawsIcon: DesignText.projectIconKind(row.icon.length > 0 ? row.icon : undefined) !== "none"
                ProjectIconGlyph {
                    anchors.centerIn: parent
                    visible: parent.drawsIcon
                    icon: row.icon.length > 0 ? row.icon : undefined
                    size: Theme.metrics.scaled(14)
                    tint: row.tint
                    weight: Font.DemiBold
                }
                SymbolIcon {
                    anchors.centerIn: parent
                    visible: !parent.drawsIcon
                    name: row.fallbackSymbol
                    size: Theme.metrics.scaled(12)
                    weight: Font.DemiBold
                    color: row.tint
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(1)
                Text {
                    Layout.fillWidth: true
                    text: row.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                }
                Text {
                    Layout.fillWidth: true
                    visible: row.subtitle.length > 0
                    text: row.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                }
            }
            Rectangle {
                visible: row.isCompletedTask
                implicitWidth: badge.implicitWidth + 2 * Theme.metrics.scaled(4)
                implicitHeight: badge.implicitHeight + 2 * Theme.metrics.scaled(2)
                color: Theme.color.faintFill
                Text {
                    id: badge
                    anchors.centerIn: parent
                    text: "Completed"
                    textFormat: Text.PlainText
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                    font.capitalization: Font.AllUppercase
                    font.letterSpacing: 1.4 * Theme.interfaceScale
                }
            }
            SymbolIcon {
                Layout.rightMargin: Theme.metrics.scaled(20)
                name: "return"
                size: Theme.metrics.scaled(10)
                weight: Font.DemiBold
                color: Theme.color.textSecondary
                opacity: row.isSelected ? 1 : 0
                Behavior on opacity { MotionNumberAnimation {} }
            }
        }
    }
}
