import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The heading above a section of projects: a boxed folder (a building for an external
// organisation), the title with its full text as tooltip, an outlined count capsule and a rule.
// Read as one heading: "Design, 3 tasks".
Item {
    id: root

    property string title
    property int count: 0
    property string itemNoun: "task"
    property bool isExternal: false

    implicitWidth: row.implicitWidth + 2 * Theme.metrics.scaled(4)
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.scaled(12)

    Accessible.role: Accessible.Heading
    Accessible.name: DesignText.projectSectionHeading(title, count, itemNoun)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.scaled(4)
        anchors.rightMargin: Theme.metrics.scaled(4)
        anchors.topMargin: Theme.metrics.scaled(12)
        anchors.bottomMargin: Theme.metrics.scaled(12)
        spacing: Theme.metrics.scaled(10)

        Rectangle {
            objectName: "projectSectionHeading.box"
            Layout.preferredWidth: Theme.metrics.scaled(24)
            Layout.preferredHeight: Theme.metrics.scaled(24)
            radius: Theme.metrics.scaled(8)
            color: Theme.color.subtleFill
            border.width: 1
            border.color: Theme.color.border

            SymbolIcon {
                objectName: "projectSectionHeading.symbol"
                anchors.centerIn: parent
                name: root.isExternal ? "building.2" : "folder"
                size: Theme.metrics.scaled(12)
                weight: Font.DemiBold
                color: Theme.color.textSecondary
            }
        }

        Text {
            id: titleText
            objectName: "projectSectionHeading.title"
            Layout.fillWidth: true
            Layout.preferredWidth: naturalWidth.advanceWidth + 1
            Layout.maximumWidth: naturalWidth.advanceWidth + 1
            TextMetrics { id: naturalWidth; font: titleText.font; text: titleText.text }
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            Accessible.ignored: true

            HoverHandler { id: titleHover }
            MacToolTip {
                text: root.title
                shown: titleHover.hovered
            }
        }

        Rectangle {
            objectName: "projectSectionHeading.count"
            Layout.minimumWidth: implicitWidth
            implicitWidth: countLabel.implicitWidth + 2 * Theme.metrics.scaled(6)
            implicitHeight: countLabel.implicitHeight + 2 * Theme.metrics.scaled(2)
            radius: height / 2
            color: Theme.color.subtleFill
            border.width: 1
            border.color: Theme.color.border

            Text {
                id: countLabel
                anchors.centerIn: parent
                text: DesignText.countText(root.count)
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                font.weight: Font.Medium
                Accessible.ignored: true
            }
        }

        Rectangle {
            objectName: "projectSectionHeading.rule"
            Layout.fillWidth: true
            Layout.minimumWidth: Theme.metrics.scaled(16)
            implicitHeight: 1
            color: Theme.color.border
        }
    }
}
