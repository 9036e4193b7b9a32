import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// One personal tracker on My Home: its name, count against target, progress bar, due line and
// attention chip, with "ADD +1" and a menu to remove one or reset the period. Hover is the
// page's; every action goes to the page.
Rectangle {
    id: root

    property MacHomePage page
    property string trackerId
    property string name
    property string progress
    property string progressHelp
    property real ratio: 0
    property string dueLine
    property string chip
    property string chipTone
    property bool isHovering: false
    property bool canRemove: false
    property color accent: Theme.color.accent
    readonly property color chipColor: chipTone === "danger" ? Theme.color.destructive : chipTone

    objectName: "homeTracker." + trackerId
    implicitHeight: column.implicitHeight + 2 * Theme.metrics.scaled(8)
    color: Theme.color.surface

    // Hover fades a tint in over the surface; the surface itself follows the appearance at once,
    // as every other colour does (an animated colour would fade from the old appearance's).
    Rectangle {
        anchors.fill: parent
        color: Theme.color.withOpacity(Theme.color.textPrimary, 0.05)
        opacity: root.isHovering ? 1 : 0
        Behavior on opacity { MotionNumberAnimation {} }
    }

    HoverHandler {
        id: rowHover
        onHoveredChanged: root.page.setTrackerHover(rowHover.hovered, root.trackerId)
    }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        anchors.leftMargin: Theme.metrics.scaled(12)
        anchors.rightMargin: Theme.metrics.scaled(12)
        spacing: Theme.metrics.scaled(4)

        RowLayout {
            spacing: Theme.metrics.scaled(8)
            Text {
                objectName: "homeTracker.name"
                text: root.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                Layout.preferredWidth: Math.min(implicitWidth, root.width / 2)
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            Rectangle {
                implicitWidth: countText.implicitWidth + 2 * Theme.metrics.scaled(4)
                implicitHeight: Theme.metrics.scaled(18)
                Layout.minimumWidth: implicitWidth
                color: Theme.color.withOpacity(root.accent, 0.14)
                Text {
                    id: countText
                    objectName: "homeTracker.count"
                    anchors.centerIn: parent
                    text: root.progress
                    textFormat: Text.PlainText
                    color: root.accent
                    font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
                HoverHandler { id: countHover }
                MacToolTip { text: root.progressHelp; shown: countHover.hovered }
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: Theme.metrics.scaled(8) }
            MacPressableButton {
                objectName: "homeTracker.addOne"
                help: "Add one to " + root.name
                Accessible.name: help
                onClicked: root.page.addOne(root.trackerId)
                contentItem: Rectangle {
                    implicitWidth: addText.implicitWidth + 2 * Theme.metrics.scaled(8)
                    implicitHeight: Theme.metrics.scaled(20)
                    color: Theme.color.withOpacity(Theme.color.textPrimary, 0.09)
                    Rectangle {
                        anchors.fill: parent
                        color: Theme.color.withOpacity(Theme.color.textPrimary, 0.1)
                        opacity: root.isHovering ? 1 : 0
                        Behavior on opacity { MotionNumberAnimation {} }
                    }
                    Text {
                        id: addText
                        anchors.centerIn: parent
                        text: "ADD +1"
                        textFormat: Text.PlainText
                        color: Theme.color.textPrimary
                        font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                        font.weight: Font.DemiBold
                    }
                }
            }
            MacPressableButton {
                id: optionsButton
                objectName: "homeTracker.options"
                help: "Tracker options"
                Accessible.name: "Options for " + root.name
                onClicked: optionsMenu.popup(optionsButton, 0, optionsButton.height)
                contentItem: Item {
                    implicitWidth: Theme.metrics.scaled(20)
                    implicitHeight: Theme.metrics.scaled(20)
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "ellipsis"
                        size: Theme.metrics.scaled(11)
                        weight: Font.DemiBold
                        color: Theme.color.textSecondary
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.metrics.scaled(3)
            color: Theme.color.withOpacity(Theme.color.textPrimary, 0.06)
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Progress toward target"
            Rectangle {
                height: parent.height
                width: parent.width * root.ratio
                color: root.accent
            }
        }
        RowLayout {
            spacing: Theme.metrics.scaled(4)
            SymbolIcon {
                name: "calendar"
                size: Theme.metrics.scaled(11)
                color: Theme.color.textSecondary
            }
            Text {
                objectName: "homeTracker.dueLine"
                text: root.dueLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: Theme.metrics.scaled(4) }
            Rectangle {
                implicitWidth: chipText.implicitWidth + 2 * Theme.metrics.scaled(2)
                implicitHeight: chipText.implicitHeight + 2 * Theme.metrics.scaled(1)
                color: Theme.color.withOpacity(root.chipColor, 0.13)
                Text {
                    id: chipText
                    objectName: "homeTracker.chip"
                    anchors.centerIn: parent
                    text: root.chip
                    textFormat: Text.PlainText
                    color: root.chipColor
                    font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    Rectangle {
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 3
        color: root.accent
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.color.withOpacity(Theme.color.border, 0.55)
    }

    Menu {
        id: optionsMenu
        MacPlainMenuItem {
            objectName: "homeTracker.removeOne"
            text: "Remove 1"
            enabled: root.canRemove
            onTriggered: root.page.removeOne(root.trackerId)
        }
        MacPlainMenuItem {
            objectName: "homeTracker.resetPeriod"
            text: "Reset period"
            onTriggered: root.page.resetPeriod(root.trackerId)
        }
    }
}
