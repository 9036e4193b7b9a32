import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// One check-in (the row's roles): its time on a wall clock beside the message card with the
// author, the message, the follow-ups and the date. Deletion is offered, by the trash button that
// shows under the pointer and by the context menu, only when `canDelete`; the row only asks.
Item {
    id: row

    required property string checkInId
    required property bool hasAuthor
    required property string authorName
    required property string authorEmail
    required property string authorAvatar
    required property bool showsName
    required property string message
    required property string clockText
    required property string periodText
    required property string timeAccessibleName
    required property string timeTooltip
    required property string footerDate
    required property bool canDelete
    required property var updates

    signal deleteRequested(string checkInId)

    objectName: "checkInRow." + checkInId
    implicitHeight: pair.implicitHeight
    readonly property bool isHovering: hover.hovered

    HoverHandler { id: hover }
    TapHandler {
        acceptedButtons: Qt.RightButton
        enabled: row.canDelete
        onTapped: rowMenu.popup()
    }

    MacCheckInCardPairLayout {
        id: pair
        width: row.width
        height: implicitHeight
        interfaceScale: Theme.metrics.scale

        // The time column.
        Item {
            objectName: row.objectName + ".time"
            Accessible.role: Accessible.StaticText
            Accessible.name: row.timeAccessibleName
            MacCheckInCardShadow { anchors.fill: parent }
            Rectangle {
                anchors.fill: parent
                color: Qt.tint(Theme.color.pageBackground,
                               Theme.color.withOpacity(Theme.color.subtleFill, Theme.isDark ? 0.2 : 0.5))
                border.width: 1
                border.color: Theme.color.withOpacity(Theme.color.border, 0.55)
            }
            Column {
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.metrics.scaled(24)
                spacing: Theme.metrics.scaled(10)
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: row.clockText
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: Theme.metrics.scaled(28) * 0.75 * Theme.pointsPerPixel
                    font.pointSize: Theme.metrics.scaled(28) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                    color: Theme.color.textPrimary
                    Accessible.ignored: true
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: Theme.color.withOpacity(Theme.color.border, 0.7)
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: row.periodText
                    textFormat: Text.PlainText
                    font.capitalization: Font.AllUppercase
                    font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                    font.letterSpacing: Theme.metrics.tracking(2)
                    color: Theme.color.withOpacity(Theme.color.textSecondary, 0.9)
                    Accessible.ignored: true
                }
            }
            HoverHandler { id: timeHover }
            MacToolTip {
                text: row.timeTooltip
                shown: timeHover.hovered
            }
        }

        // The message card.
        Item {
            id: card
            implicitHeight: content.implicitHeight + 2 * Theme.metrics.scaled(12)
            MacCheckInCardShadow { anchors.fill: parent }
            Rectangle {
                anchors.fill: parent
                color: Qt.tint(Theme.color.pageBackground,
                               Theme.color.withOpacity(Theme.color.subtleFill, Theme.isDark ? 0.2 : 0.5))
                border.width: 1
                border.color: Theme.color.withOpacity(Theme.color.border, 0.55)
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 1
                    color: Theme.color.withOpacity(Theme.color.textPrimary, 0.05)
                    opacity: row.isHovering ? 1 : 0
                    Behavior on opacity { MotionNumberAnimation {} }
                }
            }
            ColumnLayout {
                id: content
                x: Theme.metrics.scaled(12)
                y: Theme.metrics.scaled(12)
                width: card.width - 2 * Theme.metrics.scaled(12) - (row.canDelete ? Theme.metrics.scaled(24) : 0)
                spacing: Theme.metrics.scaled(12)

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.metrics.scaled(10)
                    Item {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: Theme.metrics.scaled(36)
                        implicitHeight: Theme.metrics.scaled(36)
                        MacAvatarBadge {
                            visible: row.hasAuthor
                            anchors.fill: parent
                            name: row.authorName
                            email: row.authorEmail
                            avatar: row.authorAvatar
                            size: Theme.metrics.scaled(36)
                            ring: Theme.color.withOpacity(Theme.color.border, 0.4)
                        }
                        Rectangle {
                            objectName: row.objectName + ".unknownAuthor"
                            visible: !row.hasAuthor
                            anchors.fill: parent
                            radius: width / 2
                            color: Theme.color.subtleFill
                            border.width: 2
                            border.color: Theme.color.withOpacity(Theme.color.border, 0.4)
                            Text {
                                anchors.centerIn: parent
                                text: "?"
                                textFormat: Text.PlainText
                                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                                font.weight: Font.DemiBold
                                color: Theme.color.textSecondary
                            }
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: Theme.metrics.scaled(4)
                        Text {
                            objectName: row.objectName + ".name"
                            visible: row.showsName
                            Layout.fillWidth: true
                            text: row.authorName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                            font.weight: Font.Medium
                            color: Theme.color.textPrimary
                        }
                        TextEdit {
                            objectName: row.objectName + ".message"
                            Layout.fillWidth: true
                            text: row.message
                            textFormat: TextEdit.PlainText
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.Wrap
                            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                            color: Theme.color.textPrimary
                            selectionColor: Theme.color.withOpacity(Theme.color.accent, 0.3)
                            selectedTextColor: Theme.color.textPrimary
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        MacCheckInUpdates {
                            Layout.fillWidth: true
                            Layout.topMargin: Theme.metrics.scaled(8)
                            visible: row.updates.length > 0
                            namePrefix: row.objectName
                            updates: row.updates
                        }
                    }
                }

                // The footer line.
                Item {
                    Layout.fillWidth: true
                    implicitHeight: footer.implicitHeight + Theme.metrics.scaled(10)
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Theme.color.withOpacity(Theme.color.border, 0.7)
                    }
                    Row {
                        id: footer
                        y: Theme.metrics.scaled(10)
                        spacing: Theme.metrics.scaled(8)
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Checked in"
                            textFormat: Text.PlainText
                            font.capitalization: Font.AllUppercase
                            font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                            font.weight: Font.DemiBold
                            font.letterSpacing: Theme.metrics.tracking(1.2)
                            color: Theme.color.textSecondary
                        }
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "clock"
                            size: Theme.metrics.scaled(11)
                            weight: Font.DemiBold
                            color: Theme.color.accent
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.footerDate
                            textFormat: Text.PlainText
                            font.capitalization: Font.AllUppercase
                            font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                            font.weight: Font.DemiBold
                            font.letterSpacing: Theme.metrics.tracking(1.2)
                            color: Theme.color.textSecondary
                        }
                    }
                }
            }

            MacRowIconButton {
                objectName: row.objectName + ".delete"
                visible: row.canDelete
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: Theme.metrics.scaled(4)
                symbol: "trash"
                help: "Delete check-in"
                tint: Theme.color.textSecondary
                opacity: row.isHovering ? 1 : 0
                enabled: row.isHovering
                Behavior on opacity { MotionNumberAnimation {} }
                onClicked: row.deleteRequested(row.checkInId)
            }
        }
    }

    Menu {
        id: rowMenu
        objectName: row.objectName + ".menu"
        MacPlainMenuItem {
            objectName: row.objectName + ".menu.delete"
            text: "Delete Check-in"
            destructive: true
            onTriggered: row.deleteRequested(row.checkInId)
        }
    }
}
