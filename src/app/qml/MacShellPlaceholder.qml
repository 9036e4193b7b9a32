import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The main window's content for the signed-in user until the main shell takes this place: a
// sidebar with the workspace's surfaces, What's New and the update indicator, and the team
// projects of the loaded workspace. Empty while nobody is signed in.
Item {
    id: shell

    objectName: "mainShell"
    property string userId
    readonly property var overview: MacApp.workspaceOverview

    Rectangle {
        id: sidebar

        visible: shell.userId.length > 0
        width: Theme.metrics.scaled(240)
        anchors { top: parent.top; bottom: parent.bottom; left: parent.left }
        color: Theme.color.sidebarBackground

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: Theme.metrics.scaled(12)
            spacing: Theme.metrics.scaled(4)

            RowLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.metrics.scaled(8)
                spacing: Theme.metrics.scaled(6)

                Text {
                    Layout.fillWidth: true
                    text: shell.overview.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
                MacUpdateIndicator {}
                MacWhatsNewButton {}
            }

            ListView {
                id: surfaces

                objectName: "sidebarSurfaces"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: MacApp.commands.surfaceCommands
                spacing: 1
                delegate: ItemDelegate {
                    id: row

                    required property string surfaceId
                    required property string title
                    required property string shortcut

                    width: ListView.view.width
                    implicitHeight: Theme.metrics.scaled(28)
                    highlighted: MacApp.session.requestedSurfaceId === surfaceId
                    Accessible.name: title
                    onClicked: MacApp.commands.showSurface(surfaceId)
                    contentItem: RowLayout {
                        spacing: Theme.metrics.scaled(8)
                        Text {
                            Layout.fillWidth: true
                            text: row.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Theme.color.textPrimary
                            font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                        }
                        Text {
                            text: row.shortcut
                            textFormat: Text.PlainText
                            color: Theme.color.textSecondary
                            font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                        }
                    }
                    background: Rectangle {
                        radius: Theme.metrics.scaled(6)
                        color: row.highlighted ? Theme.color.accentWash
                             : (row.hovered ? Theme.color.hoverFill : "transparent")
                    }
                }
            }
        }

        Rectangle {
            anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
            width: 1
            color: Theme.color.divider
        }
    }

    ColumnLayout {
        visible: shell.userId.length > 0
        anchors { top: parent.top; bottom: parent.bottom; left: sidebar.right; right: parent.right }
        anchors.margins: Theme.metrics.scaled(24)
        spacing: Theme.metrics.scaled(12)

        Text {
            text: qsTr("Projects")
            textFormat: Text.PlainText
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(20) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "workspaceStatus"
            text: shell.overview.status
            textFormat: Text.PlainText
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            reuseItems: true
            spacing: Theme.metrics.scaled(6)
            model: shell.overview.projectNames
            delegate: Rectangle {
                required property string modelData

                width: ListView.view.width
                height: Theme.metrics.scaled(40)
                radius: Theme.metrics.scaled(8)
                color: Theme.color.surface
                border.color: Theme.color.border
                border.width: 1

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.metrics.scaled(14)
                    text: parent.modelData
                    textFormat: Text.PlainText
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                }
            }
        }
    }
}
