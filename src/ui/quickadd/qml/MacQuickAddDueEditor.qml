import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The due popover: today or tomorrow at noon in one click, any day from the month calendar behind
// the date field, Clear (which also drops the repeat) and Done. Every choice is written to the
// draft at once; only Done or a click outside closes it.
MacArrowPopover {
    id: editor

    required property MacQuickAddView view

    objectName: "quickAddDueEditor"
    width: Theme.metrics.scaled(260)
    contentPadding: Theme.metrics.scaled(12)

    contentItem: ColumnLayout {
        spacing: Theme.metrics.scaled(12)

        RowLayout {
            spacing: Theme.metrics.scaled(8)

            MacPushButton {
                objectName: "quickAddDueToday"
                text: "Today"
                onClicked: editor.view.setDueToday()
            }
            MacPushButton {
                objectName: "quickAddDueTomorrow"
                text: "Tomorrow"
                onClicked: editor.view.setDueTomorrow()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(8)

            Text {
                text: "Date"
                textFormat: Text.PlainText
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
            }
            Item { Layout.fillWidth: true }
            MacCalendarDateField {
                objectName: "quickAddDueDate"
                label: "Date"
                day: editor.view.dueFieldDay
                dayText: editor.view.dueFieldText
                onPicked: (day) => editor.view.pickDueDay(day)
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.color.divider
        }
        RowLayout {
            Item { Layout.fillWidth: true }
            MacPushButton {
                objectName: "quickAddDueClear"
                text: "Clear"
                enabled: editor.view.dueSet
                onClicked: editor.view.clearDue()
            }
            MacPushButton {
                text: "Done"
                onClicked: editor.close()
            }
        }
    }
}
