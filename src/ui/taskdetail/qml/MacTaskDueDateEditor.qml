import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The due date and repeat editor: which day and repeat, "Today" and "Tomorrow", the month
// calendar, the repeat menu, "Clear date" and "Done". It writes through its state object.
FocusScope {
    id: root

    property alias viewModel: editorState.viewModel
    signal done()

    objectName: "taskDueDateEditor"
    implicitWidth: Theme.metrics.scaled(320)
    implicitHeight: column.implicitHeight
    Keys.onEscapePressed: (event) => { event.accepted = true; root.done() }
    Keys.onReturnPressed: root.done()

    MacTaskDueDateEditorState { id: editorState }

    Rectangle { anchors.fill: parent; color: Theme.color.subtleFill; radius: Theme.metrics.scaled(10) }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.margins: Theme.metrics.scaled(16)
            Layout.topMargin: Theme.metrics.scaled(12)
            Layout.bottomMargin: Theme.metrics.scaled(8)
            spacing: Theme.metrics.scaled(12)
            Rectangle {
                Layout.preferredWidth: Theme.metrics.scaled(30)
                Layout.preferredHeight: Theme.metrics.scaled(30)
                radius: Theme.metrics.scaled(10)
                color: Theme.color.withOpacity(Theme.sectionAccent.schedule.wash, 0.05)
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "calendar.badge.clock"
                    size: Theme.metrics.scaled(15)
                    weight: Font.DemiBold
                    color: Theme.sectionAccent.schedule.icon
                }
            }
            ColumnLayout {
                spacing: Theme.metrics.scaled(2)
                Text {
                    text: "Due date"
                    textFormat: Text.PlainText
                    font.pointSize: Theme.metrics.scaled(16) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                    color: Theme.color.textPrimary
                }
                Text {
                    objectName: "taskDueDateEditor.subtitle"
                    text: editorState.subtitle
                    textFormat: Text.PlainText
                    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                    color: Theme.color.textSecondary
                }
            }
            Item { Layout.fillWidth: true }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.color.divider }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.metrics.scaled(16)
            Layout.topMargin: Theme.metrics.scaled(8)
            Layout.bottomMargin: Theme.metrics.scaled(8)
            spacing: Theme.metrics.scaled(8)

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(8)
                Repeater {
                    model: [
                        { title: "Today", date: editorState.todayDateText, selected: editorState.isTodaySelected },
                        { title: "Tomorrow", date: editorState.tomorrowDateText, selected: editorState.isTomorrowSelected }
                    ]
                    delegate: MacPressableButton {
                        id: choice
                        required property var modelData
                        required property int index
                        objectName: "taskDueDateEditor." + choice.modelData.title.toLowerCase()
                        Layout.fillWidth: true
                        enabled: !editorState.isScheduleLocked
                        Accessible.name: MacTaskDetailTexts.dueDateChoiceName(choice.modelData.title, choice.modelData.date)
                        onClicked: index === 0 ? editorState.pickToday() : editorState.pickTomorrow()
                        contentItem: Rectangle {
                            implicitHeight: tile.implicitHeight + 2 * Theme.metrics.scaled(8)
                            radius: Theme.metrics.scaled(10)
                            color: choice.modelData.selected ? Theme.color.withOpacity(Theme.color.accent, 0.08)
                                                      : Theme.color.withOpacity(Theme.color.textPrimary, 0.09)
                            border.width: 1
                            border.color: choice.modelData.selected ? Theme.color.withOpacity(Theme.color.accent, 0.28)
                                                             : Theme.color.divider
                            ColumnLayout {
                                id: tile
                                anchors.verticalCenter: parent.verticalCenter
                                anchors.left: parent.left
                                anchors.leftMargin: Theme.metrics.scaled(12)
                                spacing: Theme.metrics.scaled(2)
                                Text {
                                    text: choice.modelData.title
                                    textFormat: Text.PlainText
                                    font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                                    font.weight: Font.Medium
                                    color: choice.modelData.selected ? Theme.color.accent : Theme.color.textPrimary
                                }
                                Text {
                                    text: choice.modelData.date
                                    textFormat: Text.PlainText
                                    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                                    color: Theme.color.textSecondary
                                }
                            }
                        }
                    }
                }
            }

            MacTaskMonthCalendar {
                Layout.fillWidth: true
                model: editorState.calendar
                enabled: !editorState.isScheduleLocked
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: repeatColumn.implicitHeight + 2 * Theme.metrics.scaled(8)
                radius: Theme.metrics.scaled(10)
                color: Theme.color.withOpacity(Theme.color.textPrimary, 0.09)
                border.width: 1
                border.color: Theme.color.divider
                ColumnLayout {
                    id: repeatColumn
                    anchors.fill: parent
                    anchors.margins: Theme.metrics.scaled(8)
                    spacing: Theme.metrics.scaled(8)
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.scaled(12)
                        SymbolIcon {
                            Layout.preferredWidth: Theme.metrics.scaled(20)
                            name: "repeat"
                            size: Theme.metrics.scaled(12)
                            weight: Font.DemiBold
                            color: editorState.repeats ? Theme.sectionAccent.schedule.icon : Theme.color.textSecondary
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.metrics.scaled(2)
                            Text {
                                text: "Repeat"
                                textFormat: Text.PlainText
                                font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                                font.weight: Font.Medium
                                color: Theme.color.textPrimary
                            }
                            // Beside the fixed-width menu it wraps rather than cut a word off.
                            Text {
                                objectName: "taskDueDateEditor.repeatLabel"
                                Layout.fillWidth: true
                                text: editorState.repeatLabel
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                                color: Theme.color.textSecondary
                            }
                        }
                        ComboBox {
                            id: repeatMenu
                            objectName: "taskDueDateEditor.repeat"
                            indicator: SymbolIcon {
                                x: repeatMenu.width - width - Theme.metrics.scaled(6)
                                y: (repeatMenu.height - height) / 2
                                name: "chevron.up.chevron.down"
                                size: Theme.metrics.scaled(11)
                                color: repeatMenu.enabled ? Theme.color.textPrimary : Theme.color.textSecondary
                            }
                            Layout.preferredWidth: Theme.metrics.scaled(132)
                            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                            background: Rectangle {
                                implicitHeight: Theme.metrics.scaled(26)
                                radius: Theme.metrics.scaled(6)
                                color: Theme.color.withOpacity(Theme.color.textPrimary, repeatMenu.pressed ? 0.12 : 0.06)
                                border.width: 1
                                border.color: Theme.color.divider
                            }
                            contentItem: Text {
                                leftPadding: Theme.metrics.scaled(8)
                                rightPadding: Theme.metrics.scaled(20)
                                text: repeatMenu.displayText
                                textFormat: Text.PlainText
                                font: repeatMenu.font
                                elide: Text.ElideRight
                                verticalAlignment: Text.AlignVCenter
                                color: repeatMenu.enabled ? Theme.color.textPrimary : Theme.color.textSecondary
                            }
                            delegate: ItemDelegate {
                                id: repeatOption
                                required property int index
                                required property string modelData
                                width: ListView.view ? ListView.view.width : implicitWidth
                                highlighted: repeatMenu.highlightedIndex === index
                                contentItem: Text {
                                    text: repeatOption.modelData
                                    textFormat: Text.PlainText
                                    font: repeatMenu.font
                                    elide: Text.ElideRight
                                    verticalAlignment: Text.AlignVCenter
                                    color: Theme.color.textPrimary
                                }
                                background: Rectangle {
                                    color: repeatOption.highlighted ? Theme.color.subtleFill : "transparent"
                                }
                            }
                            popup.background: Rectangle {
                                color: Theme.color.popoverBackground
                                radius: Theme.metrics.scaled(6)
                                border.width: 1
                                border.color: Theme.color.border
                            }
                            model: editorState.repeatLabels
                            currentIndex: editorState.repeatIndex
                            enabled: editorState.isRepeatMenuEnabled
                            Accessible.name: "Repeat"
                            onActivated: (index) => editorState.chooseRepeat(index)
                        }
                    }
                    Text {
                        objectName: "taskDueDateEditor.hint"
                        Layout.fillWidth: true
                        visible: editorState.hint.length > 0
                        text: editorState.hint
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                        color: Theme.color.textSecondary
                    }
                }
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.color.divider }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.metrics.scaled(16)
            Layout.topMargin: Theme.metrics.scaled(8)
            Layout.bottomMargin: Theme.metrics.scaled(12)
            spacing: Theme.metrics.scaled(8)
            MacPressableButton {
                objectName: "taskDueDateEditor.clear"
                visible: editorState.showsClearDate
                Accessible.name: "Clear date"
                onClicked: { editorState.clearDate(); root.done() }
                contentItem: RowLayout {
                    spacing: Theme.metrics.scaled(4)
                    SymbolIcon { name: "calendar.badge.minus"; size: Theme.metrics.scaled(12); color: Theme.color.destructive }
                    Text {
                        text: "Clear date"
                        textFormat: Text.PlainText
                        font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                        color: Theme.color.destructive
                    }
                }
            }
            Item { Layout.fillWidth: true }
            MacPushButton {
                objectName: "taskDueDateEditor.done"
                text: "Done"
                onClicked: root.done()
            }
        }
    }
}
