import QtQuick
import QtQuick.Layouts
import Zelvor

// The full-width strip that opens a section: glyph, upper-case title, an optional chevron, an
// optional count and the caller's trailing content (as a rule a MacSectionAddButton). Quiet:
// a light wash with a hairline on top. Prominent: a faint fill, the hued wash, a hairline below
// and a bar at the leading edge.
Item {
    id: root

    // One of Theme.sectionAccent's accents.
    property themeSectionAccent accent: Theme.sectionAccent.neutral
    property string symbol
    property string title
    // undefined for no count.
    property var count
    property bool prominent: false
    // undefined: the bar takes the accent's icon colour.
    property var leadingAccent
    // undefined: no chevron.
    property var isExpanded
    property alias trailing: trailingHolder.data

    readonly property bool showsCount: count !== undefined && count !== null && count > 0
    readonly property bool showsChevron: isExpanded !== undefined && isExpanded !== null

    implicitWidth: row.implicitWidth + 2 * Theme.metrics.scaled(20)
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.scaled(8)

    Rectangle {
        anchors.fill: parent
        color: root.prominent ? Theme.color.faintFill : Theme.color.withOpacity(root.accent.wash, 0.05)
    }
    Rectangle {
        objectName: "sectionBand.wash"
        anchors.fill: parent
        visible: root.prominent && root.accent.isHued
        color: Theme.color.withOpacity(root.accent.wash, Theme.isDark ? 0.075 : 0.1)
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.scaled(20)
        anchors.rightMargin: Theme.metrics.scaled(20)
        anchors.topMargin: Theme.metrics.scaled(8)
        anchors.bottomMargin: Theme.metrics.scaled(8)
        spacing: Theme.metrics.scaled(8)

        Item {
            Layout.preferredWidth: Theme.metrics.scaled(14)
            Layout.preferredHeight: Theme.metrics.scaled(14)
            SymbolIcon {
                objectName: "sectionBand.symbol"
                anchors.centerIn: parent
                name: root.symbol
                size: Theme.metrics.scaled(11)
                weight: Font.Medium
                color: root.accent.icon
            }
        }
        Text {
            id: titleLabel
            objectName: "sectionBand.title"
            Layout.fillWidth: true
            Layout.preferredWidth: naturalWidth.advanceWidth + 1
            Layout.maximumWidth: naturalWidth.advanceWidth + 1
            TextMetrics { id: naturalWidth; font: titleLabel.font; text: titleLabel.text }
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: root.accent.label
            font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            font.capitalization: Font.AllUppercase
            font.letterSpacing: Theme.metrics.tracking(1.4)
        }
        SymbolIcon {
            objectName: "sectionBand.chevron"
            visible: root.showsChevron
            name: root.isExpanded === true ? "chevron.down" : "chevron.right"
            size: Theme.metrics.scaled(9)
            weight: Font.DemiBold
            color: root.accent.icon
        }
        MacBandCountChip {
            objectName: "sectionBand.countChip"
            visible: root.showsCount && root.prominent
            count: root.showsCount ? root.count : 0
            fontSize: Theme.metrics.scaled(10)
            fontWeight: Font.DemiBold
        }
        Text {
            objectName: "sectionBand.countText"
            visible: root.showsCount && !root.prominent
            text: root.showsCount ? DesignText.countText(root.count) : ""
            textFormat: Text.PlainText
            color: Theme.color.withOpacity(root.accent.label, 0.75)
            font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: Theme.metrics.scaled(8)
        }
        Item {
            id: trailingHolder
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }

    Rectangle {
        objectName: "sectionBand.hairline"
        anchors.left: parent.left
        anchors.right: parent.right
        y: root.prominent ? root.height - 1 : 0
        height: 1
        color: root.prominent ? Theme.color.faintBorder : Theme.color.withOpacity(Theme.color.border, 0.5)
    }
    Rectangle {
        objectName: "sectionBand.leadingBar"
        visible: root.prominent
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 3
        color: root.leadingAccent !== undefined && root.leadingAccent !== null ? root.leadingAccent : root.accent.icon
    }
}
