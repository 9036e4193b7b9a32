import QtQuick
import QtQuick.Layouts
import Zelvor

// One organisation that invited the user: "Accept" and "Decline" while the invitation is
// pending, else the "Joined" pill.
Item {
    id: row

    required property MacTeamSettingsPage page
    required property string name
    required property bool isPending
    required property bool isLast

    objectName: "team.inviting." + name
    implicitHeight: layout.implicitHeight + 2 * Theme.metrics.scaled(12)

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.scaled(16)
        anchors.rightMargin: Theme.metrics.scaled(16)
        spacing: Theme.metrics.scaled(12)

        MacSettingsGlyph {
            symbol: "building.2"
            tint: Theme.color.accent
            size: Theme.metrics.scaled(28)
        }
        Column {
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(2)
            Text {
                width: parent.width
                text: row.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            Text {
                width: parent.width
                text: "This organization invited you to collaborate."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
        }
        Row {
            visible: row.isPending
            spacing: Theme.metrics.scaled(8)
            MacPushButton {
                objectName: "team.inviting.accept"
                text: "Accept"
                onClicked: row.page.answerInvitation(row.name, true)
            }
            MacPushButton {
                objectName: "team.inviting.decline"
                text: "Decline"
                onClicked: row.page.answerInvitation(row.name, false)
            }
        }
        MacSettingsPill {
            visible: !row.isPending
            text: "Joined"
            tint: Theme.color.success
        }
    }

    MacSettingsDivider {
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !row.isLast
        inset: Theme.metrics.scaled(16) + Theme.metrics.scaled(28) + Theme.metrics.scaled(12)
    }
}
