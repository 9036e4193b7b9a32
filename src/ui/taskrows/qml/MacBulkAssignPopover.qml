import QtQuick
import QtQuick.Controls
import Zelvor

// The Assign popover of the bulk bar: who can be put on the selected tasks, each with how many
// of them they are already on; one click adds a person to the tasks that lack them or, when they
// are on every one, takes them off all. Clicks go through the roster model to the page.
Column {
    id: root

    property MacAssigneeRosterModel roster

    readonly property alias hoveredId: hover.key

    width: 280
    spacing: 0

    MacHoverKey {
        id: hover
    }

    Column {
        width: parent.width
        spacing: 2
        topPadding: Theme.metrics.scaled(8)
        bottomPadding: Theme.metrics.scaled(8)
        leftPadding: Theme.metrics.scaled(12)
        rightPadding: Theme.metrics.scaled(12)
        Text {
            text: "Assign people"
            textFormat: Text.PlainText
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            font.weight: Font.Medium
        }
        Text {
            objectName: "bulkAssign.instructions"
            width: root.width - Theme.metrics.scaled(24)
            text: root.roster ? root.roster.instructions : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        }
    }
    Rectangle {
        width: parent.width
        height: 1
        color: Theme.color.divider
    }
    Text {
        objectName: "bulkAssign.empty"
        visible: !root.roster || root.roster.isEmpty
        width: parent.width
        padding: Theme.metrics.scaled(12)
        text: "No teammates available"
        textFormat: Text.PlainText
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
    }
    ListView {
        id: list
        objectName: "bulkAssign.list"
        visible: root.roster !== null && !root.roster.isEmpty
        width: parent.width
        height: Math.min(contentHeight, 280)
        clip: true
        topMargin: Theme.metrics.scaled(4)
        bottomMargin: Theme.metrics.scaled(4)
        boundsBehavior: Flickable.StopAtBounds
        model: root.roster
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        delegate: Column {
            id: entry
            required property string personId
            required property string name
            required property var email
            required property var avatar
            required property string caption
            required property string indicator
            required property string help
            required property bool startsExternal

            width: ListView.view.width

            Text {
                visible: entry.startsExternal
                leftPadding: Theme.metrics.scaled(12)
                rightPadding: Theme.metrics.scaled(12)
                topPadding: Theme.metrics.scaled(8)
                bottomPadding: Theme.metrics.scaled(2)
                text: "External".toUpperCase()
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
            }
            MacPressableButton {
                objectName: "bulkAssign.row." + entry.personId
                width: parent.width
                help: entry.help
                Accessible.name: entry.name
                onHoveredChanged: hovered ? hover.enter(entry.personId) : hover.leave(entry.personId)
                onClicked: root.roster.choose(entry.personId)

                contentItem: Rectangle {
                    implicitHeight: line.implicitHeight + Theme.metrics.scaled(8)
                    color: hover.key === entry.personId ? Theme.color.subtleFill : "transparent"

                    Row {
                        id: line
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.metrics.scaled(12)
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.metrics.scaled(8)
                        MacAvatarBadge {
                            anchors.verticalCenter: parent.verticalCenter
                            name: entry.name
                            email: entry.email
                            avatar: entry.avatar
                            size: 22
                            ring: Theme.color.surface
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                width: Math.min(implicitWidth, 280 - Theme.metrics.scaled(24) - 22 - Theme.metrics.scaled(16) - 48)
                                text: entry.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: Theme.color.textPrimary
                                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                            }
                            Text {
                                objectName: "bulkAssign.caption"
                                visible: entry.caption.length > 0
                                text: entry.caption
                                textFormat: Text.PlainText
                                color: Theme.color.textSecondary
                                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                            }
                        }
                    }
                    Item {
                        objectName: "bulkAssign.indicator." + entry.indicator
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.metrics.scaled(12)
                        anchors.verticalCenter: parent.verticalCenter
                        width: entry.indicator === "remove" ? removeText.implicitWidth + Theme.metrics.scaled(8) : 18
                        height: entry.indicator === "remove" ? removeText.implicitHeight + 4 : 18

                        Rectangle {
                            visible: entry.indicator === "remove"
                            anchors.fill: parent
                            radius: height / 2
                            color: Theme.color.withOpacity(Theme.color.destructive, 0.12)
                            Text {
                                id: removeText
                                anchors.centerIn: parent
                                text: "Remove"
                                textFormat: Text.PlainText
                                color: Theme.color.destructive
                                font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                                font.weight: Font.Medium
                            }
                        }
                        Rectangle {
                            visible: entry.indicator !== "remove"
                            anchors.fill: parent
                            radius: 5
                            color: "transparent"
                            border.width: 2
                            border.color: entry.indicator === "partial"
                                          ? Theme.color.accent
                                          : Theme.color.withOpacity(Theme.color.textSecondary, 0.45)
                            Rectangle {
                                visible: entry.indicator === "partial"
                                anchors.centerIn: parent
                                width: 8
                                height: 2
                                radius: 1
                                color: Theme.color.accent
                            }
                        }
                    }
                }
            }
        }
    }
}
