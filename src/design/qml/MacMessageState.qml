import QtQuick
import QtQuick.Controls
import Zelvor

// Fills a page or panel whose content cannot be shown: a symbol, a title, an explanation and,
// when `actionTitle` is set and `hasAction`, one button that emits actionTriggered().
Item {
    id: root

    property string symbol: "exclamationmark.triangle"
    property string title
    property string message
    property string actionTitle
    property bool hasAction: false

    signal actionTriggered()

    implicitWidth: Math.max(titleText.implicitWidth, Math.min(messageText.implicitWidth, Theme.metrics.scaled(360)))
                   + 2 * Theme.metrics.scaled(32)
    implicitHeight: column.implicitHeight + 2 * Theme.metrics.scaled(32)

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.max(0, root.width - 2 * Theme.metrics.scaled(32))
        spacing: Theme.metrics.scaled(12)

        SymbolIcon {
            objectName: "messageState.symbol"
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.symbol
            size: Theme.metrics.scaled(28)
            weight: Font.Light
            color: Theme.color.textSecondary
        }
        Text {
            id: titleText
            objectName: "messageState.title"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, column.width)
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(20) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            id: messageText
            objectName: "messageState.message"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, Theme.metrics.scaled(360), column.width)
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        MacPushButton {
            objectName: "messageState.action"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.hasAction && root.actionTitle.length > 0
            text: root.actionTitle
            large: true
            onClicked: root.actionTriggered()
        }
    }
}
