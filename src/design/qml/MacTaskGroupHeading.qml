import QtQuick
import QtQuick.Layouts
import Zelvor

// The heading above a group of tasks: a symbol in the group's tone, the title, a count capsule
// and a hairline rule to the trailing edge. Read as one heading: "Today, 1 task".
Item {
    id: root

    property string symbol
    property string title
    property int count: 0
    // "amber", "sky", "violet", "indigo" or "emerald".
    property string tone: "amber"

    implicitWidth: row.implicitWidth + 2 * Theme.metrics.scaled(4)
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.scaled(8)

    Accessible.role: Accessible.Heading
    Accessible.name: DesignText.taskGroupHeading(title, count)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.scaled(4)
        anchors.rightMargin: Theme.metrics.scaled(4)
        anchors.topMargin: Theme.metrics.scaled(8)
        anchors.bottomMargin: Theme.metrics.scaled(8)
        spacing: Theme.metrics.scaled(8)

        Item {
            Layout.preferredWidth: Theme.metrics.scaled(14)
            Layout.preferredHeight: Theme.metrics.scaled(14)
            SymbolIcon {
                objectName: "taskGroupHeading.symbol"
                anchors.centerIn: parent
                name: root.symbol
                size: Theme.metrics.scaled(11)
                weight: Font.Medium
                color: Theme.color.tone(root.tone)
            }
        }

        Text {
            id: titleLabel
            objectName: "taskGroupHeading.title"
            Layout.fillWidth: true
            Layout.preferredWidth: naturalWidth.advanceWidth + 1
            Layout.maximumWidth: naturalWidth.advanceWidth + 1
            TextMetrics { id: naturalWidth; font: titleLabel.font; text: titleLabel.text }
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            font.weight: Font.Medium
            Accessible.ignored: true
        }

        Rectangle {
            objectName: "taskGroupHeading.count"
            Layout.minimumWidth: implicitWidth
            implicitWidth: countLabel.implicitWidth + 2 * Theme.metrics.scaled(6)
            implicitHeight: countLabel.implicitHeight + 2 * Theme.metrics.scaled(2)
            radius: height / 2
            color: Theme.color.subtleFill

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
            objectName: "taskGroupHeading.rule"
            Layout.fillWidth: true
            Layout.minimumWidth: Theme.metrics.scaled(16)
            implicitHeight: 1
            color: Theme.color.withOpacity(Theme.color.border, 0.6)
        }
    }
}
