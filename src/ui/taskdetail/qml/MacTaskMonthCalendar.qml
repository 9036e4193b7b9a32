import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The month calendar of the due date editor: month title and steps, the weekday row and six
// weeks of days. The card holds the keyboard: arrows move the focus ring, Space picks.
FocusScope {
    id: root

    property MacTaskMonthCalendarModel model

    objectName: "taskMonthCalendar"
    implicitHeight: card.implicitHeight
    activeFocusOnTab: enabled
    onActiveFocusChanged: if (model) model.calendarFocused = activeFocus
    Component.onCompleted: appearTimer.start()

    // Opening the editor puts the keyboard on the selected day.
    Timer {
        id: appearTimer
        interval: 50
        onTriggered: if (root.model && root.enabled) { root.model.focusSelection(); root.forceActiveFocus() }
    }

    Keys.onPressed: (event) => {
        if (!root.model)
            return
        const steps = { [Qt.Key_Left]: -1, [Qt.Key_Right]: 1, [Qt.Key_Up]: -7, [Qt.Key_Down]: 7 }
        if (event.key in steps) {
            root.model.moveFocus(steps[event.key])
            event.accepted = true
        } else if (event.key === Qt.Key_Space) {
            root.model.selectFocusedDay()
            event.accepted = true
        }
    }

    Rectangle {
        id: card
        anchors.left: parent.left
        anchors.right: parent.right
        implicitHeight: column.implicitHeight + 2 * Theme.metrics.scaled(8)
        radius: Theme.metrics.scaled(10)
        color: Theme.color.withOpacity(Theme.color.textPrimary, 0.09)
        border.width: 1
        border.color: Theme.color.divider
        opacity: root.enabled ? 1 : 0.5

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: Theme.metrics.scaled(8)
            spacing: Theme.metrics.scaled(8)

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(8)
                Text {
                    objectName: "taskMonthCalendar.title"
                    text: root.model ? root.model.monthTitle : ""
                    textFormat: Text.PlainText
                    font.pointSize: Theme.metrics.scaled(16) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                    color: Theme.color.textPrimary
                }
                Item { Layout.fillWidth: true }
                Repeater {
                    model: [{ symbol: "chevron.left", help: "Previous month", step: -1 },
                            { symbol: "chevron.right", help: "Next month", step: 1 }]
                    delegate: MacPressableButton {
                        id: stepButton
                        required property var modelData
                        objectName: "taskMonthCalendar." + (modelData.step < 0 ? "previous" : "next")
                        help: modelData.help
                        Accessible.name: modelData.help
                        focusPolicy: Qt.NoFocus
                        onClicked: { root.model.stepMonth(modelData.step); root.forceActiveFocus() }
                        contentItem: Item {
                            implicitWidth: Theme.metrics.scaled(24)
                            implicitHeight: Theme.metrics.scaled(24)
                            SymbolIcon {
                                anchors.centerIn: parent
                                name: stepButton.modelData.symbol
                                size: Theme.metrics.scaled(10)
                                weight: Font.DemiBold
                                color: Theme.color.textSecondary
                            }
                        }
                    }
                }
            }

            GridLayout {
                Layout.fillWidth: true
                columns: 7
                columnSpacing: Theme.metrics.scaled(4)
                rowSpacing: Theme.metrics.scaled(2)
                Repeater {
                    model: root.model ? root.model.weekdaySymbols : []
                    delegate: Text {
                        required property string modelData
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData
                        textFormat: Text.PlainText
                        font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                        color: Theme.color.textSecondary
                        Accessible.ignored: true
                    }
                }
                Repeater {
                    model: root.model
                    delegate: MacPressableButton {
                        id: cell
                        required property int index
                        required property int dayNumber
                        required property bool isSelected
                        required property bool isToday
                        required property bool isInMonth
                        required property bool isHovered
                        required property bool isFocused
                        required property string accessibleName
                        required property bool isEnabled
                        objectName: "taskMonthCalendar.day." + index
                        Layout.fillWidth: true
                        enabled: isEnabled
                        focusPolicy: Qt.NoFocus
                        Accessible.name: accessibleName
                        Accessible.description: MacTaskDetailTexts.calendarDayDescription(isSelected)
                        onHoveredChanged: root.model.updateHover(index, hovered)
                        onClicked: { root.model.selectDay(index); root.forceActiveFocus() }
                        contentItem: Item {
                            implicitHeight: Theme.metrics.scaled(24)
                            readonly property real diameter: Math.min(width, height)
                            Rectangle {
                                anchors.centerIn: parent
                                width: parent.diameter
                                height: width
                                radius: width / 2
                                visible: cell.isSelected || cell.isHovered
                                color: cell.isSelected ? Theme.color.accent
                                                       : Theme.color.withOpacity(Theme.color.accent, 0.08)
                            }
                            Rectangle {
                                anchors.centerIn: parent
                                width: parent.diameter
                                height: width
                                radius: width / 2
                                color: "transparent"
                                visible: (cell.isToday && !cell.isSelected) || cell.isFocused
                                border.width: cell.isFocused ? 2 : 1
                                border.color: cell.isFocused
                                              ? (cell.isSelected ? Qt.rgba(1, 1, 1, 0.9) : Theme.color.accent)
                                              : Theme.color.withOpacity(Theme.color.accent, 0.55)
                            }
                            Text {
                                anchors.centerIn: parent
                                text: cell.dayNumber
                                textFormat: Text.PlainText
                                font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                                font.weight: Font.Medium
                                opacity: cell.isEnabled ? 1 : 0.35
                                color: cell.isSelected ? "white"
                                     : cell.isInMonth ? Theme.color.textPrimary
                                                      : Theme.color.withOpacity(Theme.color.textSecondary, 0.55)
                            }
                        }
                    }
                }
            }
        }
    }
}
