import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The side panel of the task in focus: a header with the task's project line, its title and a
// close button over the task detail panel, which edits the task through the page's task model.
Rectangle {
    id: root

    required property MacCalendarView page

    objectName: "calendarTaskPanel"
    implicitWidth: Theme.metrics.scaled(320)
    color: Theme.color.surface

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 2 * Theme.metrics.scaled(12)
            color: Theme.color.withOpacity(Theme.color.textPrimary, 0.045)
            Rectangle {
                width: 3
                height: parent.height
                color: Theme.isDark ? root.page.taskStripeDark : root.page.taskStripeLight
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.color.withOpacity(Theme.color.border, 0.55)
            }
            RowLayout {
                id: header
                anchors.fill: parent
                anchors.margins: Theme.metrics.scaled(12)
                spacing: Theme.metrics.scaled(8)
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.metrics.scaled(2)
                    Flow {
                        Layout.fillWidth: true
                        visible: root.page.taskProjectLineLabel.length > 0
                        spacing: Theme.metrics.scaled(4)
                        Accessible.role: Accessible.Heading
                        Accessible.name: root.page.taskProjectLineLabel
                        MacProjectContextPill {
                            visible: root.page.taskContextTitle.length > 0
                            title: root.page.taskContextTitle
                        }
                        SymbolIcon {
                            visible: root.page.taskContextTitle.length > 0 && root.page.taskProjectName.length > 0
                            name: "chevron.right"
                            size: Theme.metrics.scaled(9)
                            weight: Font.DemiBold
                            color: Theme.color.withOpacity(Theme.color.textSecondary, 0.55)
                        }
                        MacProjectIdentityPill {
                            visible: root.page.taskProjectName.length > 0
                            projectName: root.page.taskProjectName
                        }
                    }
                    Text {
                        objectName: "calendarTaskPanel.title"
                        Layout.fillWidth: true
                        text: root.page.taskTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        color: Theme.color.textPrimary
                        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                    }
                }
                MacPressableButton {
                    objectName: "calendarTaskPanel.close"
                    Layout.alignment: Qt.AlignTop
                    help: "Close"
                    Accessible.name: "Close"
                    onClicked: root.page.closeTaskPanel()
                    contentItem: SymbolIcon {
                        name: "xmark"
                        size: Theme.metrics.scaled(10)
                        weight: Font.DemiBold
                        color: Theme.color.textSecondary
                    }
                }
            }
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            MacTaskDetailPanel {
                width: parent ? parent.width : 0
                tasksModel: root.page.tasksModel
                taskId: root.page.focusedTaskId
                onErrorReported: (message) => root.page.showTaskMutationError(message)
            }
        }
    }
    Rectangle { width: 1; height: parent.height; color: Theme.color.withOpacity(Theme.color.border, 0.55) }
}
