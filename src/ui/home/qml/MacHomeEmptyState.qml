import QtQuick
import QtQuick.Layouts
import Zelvor

// What a My Home section shows when it has nothing to list: an icon tile, a title, a message
// and, when given, one action.
Rectangle {
    id: root

    property themeSectionAccent accent: Theme.sectionAccent.neutral
    property string symbol
    property string title
    property string message
    property string actionTitle

    signal actionTriggered()

    implicitHeight: column.implicitHeight + 2 * Theme.metrics.scaled(24)
    color: Theme.color.surface

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.metrics.scaled(12), Theme.metrics.scaled(280))
        spacing: Theme.metrics.scaled(8)

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Theme.metrics.scaled(28)
            implicitHeight: Theme.metrics.scaled(28)
            color: Theme.color.withOpacity(root.accent.wash, 0.1)
            border.width: 1
            border.color: Theme.color.withOpacity(root.accent.wash, 0.2)
            SymbolIcon {
                anchors.centerIn: parent
                name: root.symbol
                size: Theme.metrics.scaled(13)
                weight: Font.Medium
                color: root.accent.icon
            }
        }
        Text {
            objectName: "homeEmpty.title"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            font.weight: Font.Medium
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        }
        MacPushButton {
            objectName: "homeEmpty.action"
            Layout.alignment: Qt.AlignHCenter
            visible: root.actionTitle.length > 0
            text: root.actionTitle
            Accessible.name: root.actionTitle
            onClicked: root.actionTriggered()
        }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.color.withOpacity(Theme.color.border, 0.55)
    }
}
