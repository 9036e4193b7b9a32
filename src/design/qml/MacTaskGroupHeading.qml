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

    function scaled(base) { return Theme.metrics.scaled(base) }

    implicitWidth: row.implicitWidth + 2 * scaled(4)
    implicitHeight: row.implicitHeight + 2 * scaled(8)

    Accessible.role: Accessible.Heading
    Accessible.name: DesignText.taskGroupHeading(title, count)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: root.scaled(4)
        anchors.rightMargin: root.scaled(4)
        anchors.topMargin: root.scaled(8)
        anchors.bottomMargin: root.scaled(8)
        spacing: root.scaled(8)

        Item {
            Layout.preferredWidth: root.scaled(14)
            Layout.preferredHeight: root.scaled(14)
            SymbolIcon {
                objectName: "taskGroupHeading.symbol"
                anchors.centerIn: parent
                name: root.symbol
                size: root.scaled(11)
                weight: Font.Medium
                color: Theme.color.tone(root.tone)
            }
        }

        Text {
            objectName: "taskGroupHeading.title"
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.color.textPrimary
            font.pointSize: root.scaled(12) * Theme.pointsPerPixel
            font.weight: Font.Medium
            Accessible.ignored: true
        }

        Rectangle {
            objectName: "taskGroupHeading.count"
            implicitWidth: countLabel.implicitWidth + 2 * root.scaled(6)
            implicitHeight: countLabel.implicitHeight + 2 * root.scaled(2)
            radius: height / 2
            color: Theme.color.subtleFill

            Text {
                id: countLabel
                anchors.centerIn: parent
                text: DesignText.countText(root.count)
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: root.scaled(10) * Theme.pointsPerPixel
                font.weight: Font.Medium
                Accessible.ignored: true
            }
        }

        Rectangle {
            objectName: "taskGroupHeading.rule"
            Layout.fillWidth: true
            Layout.minimumWidth: root.scaled(16)
            implicitHeight: 1
            color: Theme.color.withOpacity(Theme.color.border, 0.6)
        }
    }
}
