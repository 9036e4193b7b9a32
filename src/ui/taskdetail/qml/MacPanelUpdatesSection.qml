import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The status updates of the task, newest first, with the post row, skeletons while they load, a
// retry row when loading failed, the action error banner, and the task's activity at the end.
ColumnLayout {
    id: root

    required property MacTaskDetailPanelController controller
    readonly property TaskDetailViewModel viewModel: controller.viewModel

    // The tallest the update list grows before it scrolls, in points before scaling.
    readonly property real updatesListMaxHeight: 480

    objectName: "panelSection.updates"
    spacing: 0
    Layout.fillWidth: true

    MacSectionBand {
        Layout.fillWidth: true
        accent: Theme.sectionAccent.updates
        symbol: "waveform.path.ecg"
        title: "Updates"
        count: root.controller.updatesBandCount
        trailing: MacSectionAddButton {
            objectName: "panelSection.updates.add"
            visible: !root.controller.updatesInputOpen
            help: "Post an update"
            onClicked: root.controller.updatesInputOpen = true
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: body.implicitHeight
        color: Theme.color.withOpacity(Theme.color.subtleFill, 0.25)

        ColumnLayout {
            id: body
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 0

            Item {
                objectName: "updates.postRow"
                Layout.fillWidth: true
                visible: root.controller.updatesInputOpen
                implicitHeight: visible ? postRow.implicitHeight + 2 * Theme.metrics.scaled(10) : 0
                RowLayout {
                    id: postRow
                    anchors.fill: parent
                    anchors.leftMargin: Theme.metrics.scaled(20)
                    anchors.rightMargin: Theme.metrics.scaled(20)
                    anchors.topMargin: Theme.metrics.scaled(10)
                    anchors.bottomMargin: Theme.metrics.scaled(10)
                    spacing: Theme.metrics.scaled(8)
                    TextArea {
                        id: postField
                        objectName: "updates.postField"
                        Layout.fillWidth: true
                        placeholderText: "Post an update"
                        text: root.controller.updateDraft
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        background: null
                        padding: 0
                        color: Theme.color.textPrimary
                        placeholderTextColor: Theme.color.textSecondary
                        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                        Accessible.name: "Post an update"
                        onVisibleChanged: if (visible) forceActiveFocus()
                        onTextChanged: if (text !== root.controller.updateDraft) root.controller.updateDraft = text
                        Keys.onReturnPressed: (event) => {
                            if (event.modifiers & Qt.ShiftModifier) { event.accepted = false; return }
                            root.controller.postUpdate()
                        }
                    }
                    MacPushButton {
                        objectName: "updates.post"
                        text: "Post"
                        enabled: root.viewModel && !root.viewModel.isPosting
                                 && root.controller.updateDraft.trim().length > 0
                        onClicked: root.controller.postUpdate()
                    }
                    MacPressableButton {
                        help: "Close"
                        Accessible.name: "Close"
                        onClicked: root.controller.closeAdd("update")
                        contentItem: SymbolIcon {
                            name: "xmark"
                            size: Theme.metrics.scaled(9)
                            weight: Font.DemiBold
                            color: Theme.color.textSecondary
                        }
                    }
                }
                MacBottomHairline { visible: root.controller.hasFeedRows }
            }

            MacPanelMessageRow {
                objectName: "updates.actionError"
                visible: root.viewModel !== null && root.viewModel.updateActionErrorMessage.length > 0
                message: root.viewModel ? root.viewModel.updateActionErrorMessage : ""
                buttonTitle: "Dismiss"
                hasRule: root.viewModel !== null && root.viewModel.updateRows.count > 0
                Accessible.name: MacTaskDetailTexts.updateErrorName(message)
                onButtonClicked: root.controller.dismissUpdateError()
            }

            Repeater {
                model: root.controller.placeholderCount
                delegate: Item {
                    Layout.fillWidth: true
                    implicitHeight: Theme.metrics.scaled(20) + 2 * Theme.metrics.scaled(10)
                    Accessible.ignored: true
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Theme.metrics.scaled(20)
                        anchors.rightMargin: Theme.metrics.scaled(20)
                        spacing: Theme.metrics.scaled(8)
                        Rectangle {
                            width: Theme.metrics.scaled(20); height: width; radius: width / 2
                            color: Theme.color.withOpacity(Theme.color.subtleFill, 0.3)
                        }
                        ColumnLayout {
                            spacing: Theme.metrics.scaled(2)
                            Rectangle { width: Theme.metrics.scaled(96); height: Theme.metrics.scaled(11); radius: Theme.metrics.scaled(8)
                                        color: Theme.color.withOpacity(Theme.color.subtleFill, 0.3) }
                            Rectangle { width: Theme.metrics.scaled(240); height: Theme.metrics.scaled(14); radius: Theme.metrics.scaled(8)
                                        color: Theme.color.withOpacity(Theme.color.subtleFill, 0.3) }
                        }
                        Item { Layout.fillWidth: true }
                    }
                    MacBottomHairline {}
                }
            }

            MacPanelMessageRow {
                objectName: "updates.loadError"
                visible: root.controller.loadErrorMessage.length > 0
                message: root.controller.loadErrorMessage
                buttonTitle: "Try Again"
                onButtonClicked: root.controller.retryLoad()
            }

            // Only the rows in sight exist: a task with few updates shows them all and scrolls
            // with the page; a long feed stops at a window's worth and scrolls on its own, handing
            // the wheel back to the page at either end.
            ListView {
                id: updatesList
                objectName: "updates.list"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, Theme.metrics.scaled(root.updatesListMaxHeight))
                visible: count > 0
                clip: true
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                model: root.viewModel ? root.viewModel.updateRows : null
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                delegate: MacPanelUpdateRow {
                    width: ListView.view.width
                    controller: root.controller
                }
            }

            MacPressableButton {
                id: activityToggle
                objectName: "updates.activityToggle"
                readonly property int count: root.viewModel ? root.viewModel.activityRows.count : 0
                Layout.fillWidth: true
                visible: root.viewModel !== null
                help: MacTaskDetailTexts.activityToggleHelp(root.controller.activityOpen)
                Accessible.name: "Task activity"
                onClicked: root.controller.activityOpen = !root.controller.activityOpen
                contentItem: RowLayout {
                    spacing: Theme.metrics.scaled(6)
                    Item { Layout.preferredWidth: Theme.metrics.scaled(14) }
                    SymbolIcon {
                        name: root.controller.activityOpen ? "chevron.down" : "chevron.right"
                        size: Theme.metrics.scaled(8)
                        weight: Font.DemiBold
                        color: Theme.color.textSecondary
                    }
                    Text {
                        Layout.topMargin: Theme.metrics.scaled(8)
                        Layout.bottomMargin: Theme.metrics.scaled(8)
                        text: "Task activity".toUpperCase()
                        textFormat: Text.PlainText
                        font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                        font.weight: Font.DemiBold
                        font.letterSpacing: Theme.metrics.tracking(1.4)
                        color: Theme.color.textSecondary
                    }
                    Text {
                        objectName: "updates.activityCount"
                        visible: activityToggle.count > 0
                        text: DesignText.countText(activityToggle.count)
                        textFormat: Text.PlainText
                        font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                        font.weight: Font.DemiBold
                        color: Theme.color.withOpacity(Theme.color.textSecondary, 0.7)
                    }
                    Item { Layout.fillWidth: true }
                }
            }
            Text {
                objectName: "updates.noActivity"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.metrics.scaled(20)
                Layout.rightMargin: Theme.metrics.scaled(20)
                Layout.bottomMargin: Theme.metrics.scaled(8)
                visible: root.controller.activityOpen && root.viewModel !== null && root.viewModel.activityRows.count === 0
                text: "No activity yet"
                textFormat: Text.PlainText
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                color: Theme.color.withOpacity(Theme.color.textSecondary, 0.8)
            }
            // Up to the fetch's 200 sentences: like the updates, only the rows in sight exist, and
            // a long list scrolls on its own inside the panel.
            ListView {
                id: activityList
                objectName: "updates.activityList"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, Theme.metrics.scaled(root.updatesListMaxHeight))
                Layout.bottomMargin: visible ? Theme.metrics.scaled(4) : 0
                visible: root.controller.activityOpen && count > 0
                clip: true
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                model: root.controller.activityOpen && root.viewModel ? root.viewModel.activityRows : null
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                delegate: Item {
                    id: activityItem
                    required property string label
                    required property string timeText
                    width: ListView.view.width
                    implicitHeight: activityRow.implicitHeight + 2 * Theme.metrics.scaled(4)
                    RowLayout {
                        id: activityRow
                        anchors.fill: parent
                        anchors.leftMargin: Theme.metrics.scaled(20)
                        anchors.rightMargin: Theme.metrics.scaled(20)
                        anchors.topMargin: Theme.metrics.scaled(4)
                        anchors.bottomMargin: Theme.metrics.scaled(4)
                        spacing: Theme.metrics.scaled(8)
                        Text {
                            objectName: "activityRow.label"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            text: activityItem.label
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                            color: Theme.color.textSecondary
                        }
                        Text {
                            objectName: "activityRow.time"
                            Layout.alignment: Qt.AlignTop
                            text: activityItem.timeText
                            textFormat: Text.PlainText
                            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                            color: Theme.color.withOpacity(Theme.color.textSecondary, 0.8)
                        }
                    }
                }
            }
        }
    }
}
