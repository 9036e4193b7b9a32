import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// One line of the Status Updates list: a project's title bar with its add button, a bucket's
// label, or a task row with its completion and priority controls, its in-place rename, and its
// context menu. What it shows comes from the page's list; every action goes to the page.
Item {
    id: row

    required property var page
    required property int index
    required property string kind
    required property string projectId
    required property string projectName
    required property string projectIcon
    required property string projectColor
    required property int count
    required property bool isFirstProject
    required property string bucketTitle
    required property string taskId
    required property string title
    required property bool isCompleted
    required property bool isPriority
    required property bool isExpanded
    required property bool isRenaming
    required property string newTaskHelp
    readonly property color tint: Theme.color.projectTint(projectColor)

    signal quickAddRequested(string projectId)
    signal contextMenuRequested(string taskId, Item item, point position)

    objectName: kind === "task" ? "statusUpdatesRow." + taskId : kind + "." + projectId
    implicitHeight: kind === "project" ? projectBar.implicitHeight + (isFirstProject ? 0 : Theme.metrics.scaled(16))
                  : kind === "bucket" ? bucketLabel.implicitHeight
                  : taskCard.implicitHeight

    RowLayout {
        id: projectBar
        visible: row.kind === "project"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        anchors.leftMargin: Theme.metrics.scaled(8)
        spacing: Theme.metrics.scaled(8)
        ProjectIconGlyph {
            icon: row.projectIcon.length > 0 ? row.projectIcon : undefined
            size: Theme.metrics.scaled(14)
            tint: row.tint
            weight: Font.DemiBold
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: Theme.metrics.scaled(8)
            Layout.bottomMargin: Theme.metrics.scaled(8)
            text: row.projectName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(15) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        MacBandCountChip { count: row.count }
        MacSectionAddButton {
            help: row.newTaskHelp
            onClicked: row.quickAddRequested(row.projectId)
        }
    }

    MacUpdatesBucketLabel {
        id: bucketLabel
        visible: row.kind === "bucket"
        width: parent.width
        title: row.bucketTitle
        count: row.count
        accent: row.tint
    }

    Rectangle {
        id: taskCard
        visible: row.kind === "task"
        width: parent.width
        implicitHeight: taskLine.implicitHeight + 2 * Theme.metrics.scaled(10)
        color: hover.hovered ? Theme.color.hoverFill : Theme.color.surface
        border.width: 1
        border.color: Theme.color.border
        Rectangle {
            width: 3
            height: parent.height
            color: row.tint
            opacity: row.isExpanded ? 1 : 0.38
        }
        HoverHandler { id: hover }
        TapHandler {
            enabled: row.kind === "task" && !row.isRenaming
            onTapped: row.page.toggleExpanded(row.taskId)
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: (eventPoint) => row.contextMenuRequested(row.taskId, taskCard, eventPoint.position)
        }
        RowLayout {
            id: taskLine
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
            anchors.leftMargin: Theme.metrics.scaled(14)
            anchors.rightMargin: Theme.metrics.scaled(12)
            spacing: Theme.metrics.scaled(10)
            AbstractButton {
                objectName: "statusUpdatesRow.complete"
                implicitWidth: Theme.metrics.scaled(16)
                implicitHeight: Theme.metrics.scaled(16)
                Accessible.name: row.isCompleted ? "Reopen task" : "Complete task"
                onClicked: row.page.toggleComplete(row.taskId)
                background: Rectangle {
                    radius: width / 2
                    color: row.isCompleted ? row.tint : "transparent"
                    border.width: 1.5
                    border.color: row.isCompleted ? row.tint : Theme.color.inputBorder
                }
            }
            Text {
                objectName: "statusUpdatesRow.title"
                visible: !row.isRenaming
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            TextField {
                id: renameField
                objectName: "statusUpdatesRow.renameField"
                visible: row.isRenaming
                Layout.fillWidth: true
                text: row.title
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                onVisibleChanged: if (visible) { text = row.title; forceActiveFocus(); selectAll() }
                onAccepted: row.page.commitRename(row.taskId, text)
                Keys.onEscapePressed: (event) => { event.accepted = true; row.page.cancelRename() }
            }
            AbstractButton {
                objectName: "statusUpdatesRow.priority"
                implicitWidth: Theme.metrics.scaled(20)
                implicitHeight: Theme.metrics.scaled(20)
                Accessible.name: row.isPriority ? "Remove priority" : "Mark as priority"
                onClicked: row.page.togglePriority(row.taskId)
                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: row.isPriority ? "star.fill" : "star"
                        size: Theme.metrics.scaled(12)
                        color: row.isPriority ? Theme.color.warning : Theme.color.textSecondary
                    }
                }
            }
        }
    }
}
