import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// One person in the assignee picker: avatar, name, the organisation of someone from outside the
// team, and a check mark while they are on the task. The first outsider carries the "External"
// heading above them.
Column {
    id: root

    required property string personId
    required property string name
    required property string email
    required property string avatar
    required property string organization
    required property bool isSelected
    required property bool isExternal
    required property bool startsExternal

    signal toggled()

    Text {
        objectName: "assigneePicker.externalHeading"
        visible: root.startsExternal
        leftPadding: Theme.metrics.scaled(12)
        rightPadding: Theme.metrics.scaled(12)
        topPadding: Theme.metrics.scaled(8)
        bottomPadding: Theme.metrics.scaled(4)
        text: "External".toUpperCase()
        textFormat: Text.PlainText
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
        font.letterSpacing: Theme.metrics.scaled(0.6)
        Accessible.role: Accessible.Heading
        Accessible.name: "External"
    }

    MacPressableButton {
        id: rowButton
        objectName: "assigneePicker.row." + root.personId
        width: parent.width
        help: MacTaskDetailTexts.assigneeHelp(root.name, root.isSelected)
        Accessible.name: root.name
        Accessible.checkable: true
        Accessible.checked: root.isSelected
        onClicked: root.toggled()

        contentItem: Rectangle {
            implicitHeight: Theme.metrics.scaled(30)
            color: rowButton.hovered ? Theme.color.subtleFill : "transparent"

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.metrics.scaled(12)
                anchors.rightMargin: Theme.metrics.scaled(12)
                spacing: Theme.metrics.scaled(8)
                MacAvatarBadge {
                    name: root.name
                    email: root.email
                    avatar: root.avatar
                    size: Theme.metrics.scaled(20)
                }
                Text {
                    Layout.fillWidth: true
                    text: root.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                }
                Rectangle {
                    objectName: "assigneePicker.organization"
                    visible: root.isExternal && root.organization.length > 0
                    Layout.maximumWidth: Theme.metrics.scaled(110)
                    implicitWidth: organizationText.implicitWidth + Theme.metrics.scaled(12)
                    implicitHeight: organizationText.implicitHeight + Theme.metrics.scaled(4)
                    radius: height / 2
                    color: Theme.color.subtleFill
                    Text {
                        id: organizationText
                        anchors.fill: parent
                        anchors.leftMargin: Theme.metrics.scaled(6)
                        anchors.rightMargin: Theme.metrics.scaled(6)
                        verticalAlignment: Text.AlignVCenter
                        text: root.organization
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.color.textSecondary
                        font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                        font.weight: Font.Medium
                    }
                }
                SymbolIcon {
                    objectName: "assigneePicker.checkmark"
                    Layout.preferredWidth: Theme.metrics.scaled(14)
                    opacity: root.isSelected ? 1 : 0
                    name: "checkmark"
                    size: Theme.metrics.scaled(11)
                    weight: Font.DemiBold
                    color: Theme.color.accent
                }
            }
        }
    }
}
