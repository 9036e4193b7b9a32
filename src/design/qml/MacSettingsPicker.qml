import QtQuick
import QtQuick.Controls
import Zelvor

// A small drop-down over a list of plain texts, drawn in the theme's colours in both appearances
// (the stock control keeps its light box in dark appearance).
ComboBox {
    id: picker

    implicitHeight: Theme.metrics.scaled(24)
    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel

    indicator: SymbolIcon {
        x: picker.width - width - Theme.metrics.scaled(6)
        y: (picker.height - height) / 2
        name: "chevron.up.chevron.down"
        size: Theme.metrics.scaled(10)
        color: picker.enabled ? Theme.color.textPrimary : Theme.color.textSecondary
    }
    background: Rectangle {
        implicitWidth: Theme.metrics.scaled(96)
        radius: Theme.metrics.scaled(6)
        color: Theme.color.withOpacity(Theme.color.textPrimary, picker.pressed ? 0.12 : 0.06)
        border.width: picker.visualFocus ? 2 : 1
        border.color: picker.visualFocus ? Theme.color.accent : Theme.color.divider
    }
    contentItem: Text {
        leftPadding: Theme.metrics.scaled(8)
        rightPadding: Theme.metrics.scaled(20)
        text: picker.displayText
        textFormat: Text.PlainText
        font: picker.font
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: picker.enabled ? Theme.color.textPrimary : Theme.color.textSecondary
    }
    delegate: ItemDelegate {
        id: option

        required property int index
        required property string modelData

        width: ListView.view ? ListView.view.width : implicitWidth
        highlighted: picker.highlightedIndex === index
        contentItem: Text {
            text: option.modelData
            textFormat: Text.PlainText
            font: picker.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: Theme.color.textPrimary
        }
        background: Rectangle {
            color: option.highlighted ? Theme.color.subtleFill : "transparent"
        }
    }
    popup.background: Rectangle {
        color: Theme.color.popoverBackground
        radius: Theme.metrics.scaled(6)
        border.width: 1
        border.color: Theme.color.border
    }
}
