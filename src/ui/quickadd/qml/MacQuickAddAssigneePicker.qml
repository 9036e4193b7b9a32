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
                ItemDelegate {
                    id: rowButton

                    objectName: "quickAddAssignee." + entry.key
                    width: parent.width
                    height: Theme.metrics.scaled(30)
                    leftPadding: Theme.metrics.scaled(12)
                    rightPadding: Theme.metrics.scaled(12)
                    hoverEnabled: true
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: entry.label
                    Accessible.checked: entry.isSelected
                    background: Rectangle {
                        color: rowButton.hovered ? Theme.color.hoverFill : "transparent"
                    }
                    contentItem: RowLayout {
                        spacing: Theme.metrics.scaled(8)

                        MacAvatarBadge {
                            name: entry.personName
                            email: entry.personEmail
                            avatar: entry.personAvatar
                            size: Theme.metrics.scaled(20)
                        }
                        Text {
                            text: entry.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            Layout.fillWidth: entry.badge.length === 0
                            color: Theme.color.textPrimary
                            font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                            font.weight: Font.Medium
                        }
                        Rectangle {
                            visible: entry.badge.length > 0
                            Layout.fillWidth: true
                            Layout.maximumWidth: badgeText.implicitWidth + 2 * Theme.metrics.scaled(4)
                            implicitHeight: badgeText.implicitHeight + 2 * Theme.metrics.scaled(1)
                            color: Theme.color.withOpacity(Theme.color.accent, 0.12)

                            Text {
                                id: badgeText

                                anchors.fill: parent
                                anchors.leftMargin: Theme.metrics.scaled(4)
                                anchors.rightMargin: Theme.metrics.scaled(4)
                                verticalAlignment: Text.AlignVCenter
                                text: entry.badge
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: Theme.color.accent
                                font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                                font.weight: Font.DemiBold
                            }
                        }
                        Item {
                            Layout.fillWidth: entry.badge.length > 0
                            implicitWidth: Theme.metrics.scaled(4)
                        }
                        SymbolIcon {
                            visible: entry.isSelected
                            name: "checkmark"
                            size: Theme.metrics.scaled(10)
                            weight: Font.DemiBold
                            color: Theme.color.accent
                        }
                    }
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
