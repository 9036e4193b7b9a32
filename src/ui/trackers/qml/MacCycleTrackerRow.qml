import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// One cycle tracker as a counted row: its name, the count against the target, a thin progress
// bar, the due line and the attention chip, with "ADD +1" and the options menu. It holds no state:
// what it shows and whether it is hovered or enabled come from its list, and every control only
// reports the action it stands for.
Item {
    id: row

    property string trackerId
    property string name
    property string countText
    property string countHelp
    property real progress: 0
    property string progressValue
    property string dueLine
    property string chipText
    // "#RRGGBB"; empty for the theme's danger colour.
    property string chipHex
    property bool canRemove: false
    property string addHelp
    property string optionsLabel
    property var projectColor
    property bool isHovering: false
    property bool isEnabled: true
    property bool hasEdit: false
    property bool hasDelete: false

    signal addOne()
    signal removeOne()
    signal resetPeriod()
    signal editRequested()
    signal deleteRequested()
    signal hoverChanged(bool hovering)

    readonly property color accent: Theme.color.projectTint(projectColor)
    readonly property color chipColor: chipHex.length > 0 ? chipHex : Theme.color.destructive

    implicitHeight: content.implicitHeight + 2 * Theme.metrics.scaled(8)
    Accessible.role: Accessible.ListItem
    Accessible.name: name

    Rectangle {
        anchors.fill: parent
        color: Theme.color.withOpacity(Theme.color.textPrimary, 0.05)
        opacity: row.isHovering ? 1 : 0
        Behavior on opacity { MotionNumberAnimation {} }
    }
    HoverHandler { onHoveredChanged: row.hoverChanged(hovered) }

    Rectangle {
        objectName: "trackerRow.leadingBar"
        width: 3
        height: parent.height
        color: row.accent
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.color.withOpacity(Theme.color.border, 0.55)
    }

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.leftMargin: Theme.metrics.scaled(12)
        anchors.rightMargin: Theme.metrics.scaled(12)
        anchors.topMargin: Theme.metrics.scaled(8)
        spacing: Theme.metrics.scaled(4)

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(8)

            Text {
                id: nameLabel
                objectName: "trackerRow.name"
                Layout.fillWidth: implicitWidth > width
                Layout.maximumWidth: implicitWidth
                text: row.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                font.weight: Font.Medium
                HoverHandler { id: nameHover }
                MacToolTip { text: row.name; shown: nameHover.hovered }
            }
            Rectangle {
                objectName: "trackerRow.countChip"
                implicitWidth: countLabel.implicitWidth + 2 * Theme.metrics.scaled(4)
                implicitHeight: Theme.metrics.scaled(18)
                color: Theme.color.withOpacity(row.accent, 0.14)
                Text {
                    id: countLabel
                    anchors.centerIn: parent
                    text: row.countText
                    textFormat: Text.PlainText
                    color: row.accent
                    font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
                HoverHandler { id: countHover }
                MacToolTip { text: row.countHelp; shown: countHover.hovered }
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: Theme.metrics.scaled(8) }
            AbstractButton {
                id: addButton
                objectName: "trackerRow.add." + row.trackerId
                enabled: row.isEnabled
                opacity: enabled ? 1 : 0.4
                Accessible.name: row.addHelp
                implicitWidth: addLabel.implicitWidth + 2 * Theme.metrics.scaled(8)
                implicitHeight: Theme.metrics.scaled(20)
                background: Rectangle {
                    color: Theme.color.withOpacity(Theme.color.textPrimary, row.isHovering ? 0.18 : 0.09)
                    Behavior on color { MotionColorAnimation {} }
                }
                contentItem: Text {
                    id: addLabel
                    text: "ADD +1"
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
                onClicked: row.addOne()
                MacToolTip { text: row.addHelp; shown: addButton.hovered }
            }
            AbstractButton {
                id: optionsButton
                objectName: "trackerRow.options." + row.trackerId
                Accessible.name: row.optionsLabel
                implicitWidth: Theme.metrics.scaled(20)
                implicitHeight: Theme.metrics.scaled(20)
                contentItem: SymbolIcon {
                    name: "ellipsis"
                    size: Theme.metrics.scaled(13)
                    color: Theme.color.textSecondary
                }
                onClicked: optionsMenu.popup(optionsButton, 0, optionsButton.height)
                MacToolTip { text: "Tracker options"; shown: optionsButton.hovered }
            }
        }

        Item {
            objectName: "trackerRow.progress"
            Layout.fillWidth: true
            implicitHeight: Theme.metrics.scaled(3)
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Progress toward target"
            Accessible.description: row.progressValue
            Rectangle {
                anchors.fill: parent
                color: Theme.color.withOpacity(Theme.color.textPrimary, 0.06)
            }
            Rectangle {
                objectName: "trackerRow.progressFill"
                width: parent.width * row.progress
                height: parent.height
                color: row.accent
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(4)
            SymbolIcon {
                name: "calendar"
                size: Theme.metrics.scaled(11)
                color: Theme.color.textSecondary
            }
            Text {
                objectName: "trackerRow.dueLine"
                Layout.fillWidth: true
                text: row.dueLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            Rectangle {
                objectName: "trackerRow.chip"
                visible: row.chipText.length > 0
                implicitWidth: chipLabel.implicitWidth + 2 * Theme.metrics.scaled(2)
                implicitHeight: chipLabel.implicitHeight + 2 * Theme.metrics.scaled(1)
                color: Theme.color.withOpacity(row.chipColor, 0.13)
                Text {
                    id: chipLabel
                    anchors.centerIn: parent
                    text: row.chipText
                    textFormat: Text.PlainText
                    color: row.chipColor
                    font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    Menu {
        id: optionsMenu
        objectName: "trackerRow.menu." + row.trackerId
        MacPlainMenuItem {
            objectName: "trackerRow.removeOne." + row.trackerId
            text: "Remove 1"
            enabled: row.isEnabled && row.canRemove
            onTriggered: row.removeOne()
        }
        MacPlainMenuItem {
            objectName: "trackerRow.reset." + row.trackerId
            text: "Reset period"
            enabled: row.isEnabled
            onTriggered: row.resetPeriod()
        }
        MacDividerMenuSeparator { visible: row.hasEdit; height: visible ? implicitHeight : 0 }
        MacPlainMenuItem {
            objectName: "trackerRow.edit." + row.trackerId
            text: "Edit tracker…"
            visible: row.hasEdit
            height: visible ? implicitHeight : 0
            enabled: row.isEnabled
            onTriggered: row.editRequested()
        }
        MacDividerMenuSeparator { visible: row.hasDelete; height: visible ? implicitHeight : 0 }
        MacPlainMenuItem {
            objectName: "trackerRow.delete." + row.trackerId
            text: "Delete tracker"
            visible: row.hasDelete
            height: visible ? implicitHeight : 0
            enabled: row.isEnabled
            onTriggered: row.deleteRequested()
        }
    }
}
