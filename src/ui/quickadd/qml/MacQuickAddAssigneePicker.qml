import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The assignee popover: the project's team, then the external people, each with a check while
// assigned. It stays open, so several people can be toggled in a row.
MacArrowPopover {
    id: picker

    required property MacQuickAddView view

    objectName: "quickAddAssigneePicker"
    width: Theme.metrics.scaled(300)

    contentItem: Item {
        implicitHeight: list.count > 0 ? list.height : empty.implicitHeight

        ListView {
            id: list

            objectName: "quickAddAssigneeList"
            visible: count > 0
            width: parent.width
            height: Math.min(Theme.metrics.scaled(300), contentHeight + Theme.metrics.scaled(8))
            clip: true
            model: picker.view.assigneeRows
            topMargin: Theme.metrics.scaled(4)
            bottomMargin: Theme.metrics.scaled(4)
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: Column {
                id: entry

                required property string key
                required property string label
                required property string badge
                required property string section
                required property bool isFirstInSection
                required property bool isSelected
                required property string personName
                required property string personEmail
                required property string personAvatar

                width: ListView.view.width

                MacQuickAddGroupLabel {
                    visible: entry.isFirstInSection && entry.section.length > 0
                    title: entry.section
                    inset: Theme.metrics.scaled(12)
                }
                MacAssigneeRow {
                    objectName: "quickAddAssignee." + entry.key
                    width: parent.width
                    label: entry.label
                    name: entry.personName
                    email: entry.personEmail
                    avatar: entry.personAvatar
                    badge: entry.badge
                    isSelected: entry.isSelected
                    onClicked: picker.view.toggleAssignee(entry.key)
                }
            }
        }
        Text {
            id: empty

            visible: list.count === 0
            width: Math.min(parent.width, Theme.metrics.scaled(220))
            padding: Theme.metrics.scaled(12)
            text: picker.view.assigneeEmptyText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
        }
    }
}
