import QtQuick
import QtQuick.Layouts
import Zelvor

// Above an expanded card: in whose pipelines the task holds a place, and the assignees whose
// pipelines do not hold it; a manager can take the task out of a pipeline here.
ColumnLayout {
    id: root

    required property MacPipelineView page
    required property string taskId
    readonly property var rows: page.presence(taskId)

    objectName: "pipelinePage.presence." + taskId
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.metrics.scaled(20)
        Layout.rightMargin: Theme.metrics.scaled(20)
        Layout.topMargin: Theme.metrics.scaled(8)
        Layout.bottomMargin: Theme.metrics.scaled(8)
        spacing: Theme.metrics.scaled(8)
        PipelineRouteIcon {
            Layout.preferredWidth: Theme.metrics.scaled(14)
            Layout.preferredHeight: Theme.metrics.scaled(14)
            size: Theme.metrics.scaled(12)
            lineWidth: 1.4
            color: Theme.color.textSecondary
        }
        Text {
            Layout.fillWidth: true
            text: "IN THE PIPELINE"
            textFormat: Text.PlainText
            font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            font.letterSpacing: 1.4 * Theme.interfaceScale
            color: Theme.color.textSecondary
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: Theme.color.withOpacity(Theme.color.divider, 0.5)
    }
    Repeater {
        model: root.rows
        delegate: Rectangle {
            id: presenceRow
            required property var modelData
            required property int index
            readonly property bool placed: modelData.placeText.length > 0
            objectName: "pipelinePage.presenceRow." + modelData.personId
            Layout.fillWidth: true
            implicitHeight: rowContent.implicitHeight + 2 * Theme.metrics.scaled(4)
            color: Theme.color.withOpacity(Theme.color.subtleFill, 0.25)
            RowLayout {
                id: rowContent
                anchors.fill: parent
                anchors.leftMargin: Theme.metrics.scaled(20)
                anchors.rightMargin: Theme.metrics.scaled(20)
                spacing: Theme.metrics.scaled(8)
                MacAvatarBadge {
                    name: presenceRow.modelData.name
                    email: presenceRow.modelData.email
                    avatar: presenceRow.modelData.avatar
                    size: 20
                    opacity: presenceRow.placed ? 1 : 0.6
                }
                Text {
                    Layout.fillWidth: true
                    text: presenceRow.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                    color: presenceRow.placed ? Theme.color.textPrimary : Theme.color.textSecondary
                }
                Text {
                    visible: !presenceRow.placed
                    text: "NOT ADDED"
                    textFormat: Text.PlainText
                    font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                    color: Theme.color.textSecondary
                }
                Rectangle {
                    visible: presenceRow.placed
                    implicitWidth: Math.max(Theme.metrics.scaled(20), placeText.implicitWidth + Theme.metrics.scaled(8))
                    implicitHeight: Theme.metrics.scaled(20)
                    radius: height / 2
                    color: Theme.color.withOpacity(Theme.color.textPrimary, 0.07)
                    Text {
                        id: placeText
                        anchors.centerIn: parent
                        text: presenceRow.modelData.placeText
                        textFormat: Text.PlainText
                        font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                        font.weight: Font.DemiBold
                        color: Theme.color.textPrimary
                    }
                    HoverHandler { id: placeHover }
                    MacToolTip { text: presenceRow.modelData.placeTooltip; shown: placeHover.hovered }
                }
                MacRowIconButton {
                    objectName: "pipelinePage.presenceRemove." + presenceRow.modelData.personId
                    visible: presenceRow.placed && root.page.canManage
                    symbol: "xmark"
                    tint: Theme.color.textSecondary
                    help: presenceRow.modelData.removeHelp
                    onClicked: root.page.removeFromPipeline(presenceRow.modelData.personId, root.taskId)
                }
            }
            MacBottomHairline { visible: presenceRow.index + 1 < root.rows.length }
        }
    }
}
