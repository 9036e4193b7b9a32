import QtQuick
import QtQuick.Controls
import Zelvor

// The capsule a task list shows at its bottom edge in select mode: the selection count, Assign
// (when the page allows it) with its popover, one button per batch action, and Done, which
// Escape also presses. It calls only what the page gives it.
Item {
    id: root

    property int count: 0
    property bool isAssignOpen: false
    property bool allowsAssignment: true
    // [{ label, symbol, tint }]: `tint` a colour, or "priority", "complete" or "delete".
    property var actions: barState.standardActions
    property Component assignContent

    signal actionTriggered(string label)
    signal assignOpenRequested(bool open)
    signal done()

    readonly property alias hoveredKey: hover.key

    function tintOf(tint) {
        if (tint === "priority")
            return Theme.color.warning
        if (tint === "complete")
            return Theme.color.success
        if (tint === "delete")
            return Theme.color.destructive
        return tint
    }

    implicitWidth: capsule.width
    implicitHeight: capsule.height

    MacBulkActionBarState {
        id: barState
        count: root.count
    }
    MacHoverKey {
        id: hover
    }
    // The page owns the open state; the popover follows it and reports its own closing.
    onIsAssignOpenChanged: isAssignOpen ? assignPopup.open() : assignPopup.close()
    Component.onCompleted: if (isAssignOpen) assignPopup.open()

    Shortcut {
        sequence: "Esc"
        enabled: root.visible
        onActivated: root.done()
    }

    // The floating shadow beneath the capsule, drawn as plain layers.
    Rectangle {
        x: capsule.x
        y: capsule.y + 4
        width: capsule.width
        height: capsule.height
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.08)
    }

    component BarButton: MacPressableButton {
        id: button
        property string key
        property string label
        property string symbol
        property color tint
        property bool dims: true

        enabled: !dims || barState.actionsEnabled
        Accessible.name: label
        onHoveredChanged: hovered ? hover.enter(key) : hover.leave(key)
        contentItem: Rectangle {
            implicitWidth: Math.max(58, column.implicitWidth) + Theme.metrics.scaled(8)
            implicitHeight: column.implicitHeight + Theme.metrics.scaled(16)
            radius: height / 2
            color: hover.key === button.key && (!button.dims || barState.actionsEnabled) ? Theme.color.subtleFill
                                                                                         : "transparent"
            Behavior on color { MotionColorAnimation {} }
            opacity: button.dims ? barState.actionOpacity : 1
            Column {
                id: column
                anchors.centerIn: parent
                spacing: 3
                SymbolIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: button.symbol
                    size: 16
                    color: button.tint
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: button.label
                    textFormat: Text.PlainText
                    color: button.tint
                    font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    Rectangle {
        id: capsule
        objectName: "bulkBar.capsule"
        width: row.implicitWidth + Theme.metrics.scaled(8)
        height: row.implicitHeight + Theme.metrics.scaled(8)
        radius: height / 2
        color: Theme.color.popoverBackground
        border.width: 1
        border.color: Theme.color.border

        Row {
            id: row
            anchors.centerIn: parent
            spacing: Theme.metrics.scaled(4)

            Item {
                implicitWidth: chip.width + Theme.metrics.scaled(10)
                implicitHeight: chip.height
                anchors.verticalCenter: parent.verticalCenter
                Rectangle {
                    id: chip
                    objectName: "bulkBar.count"
                    x: Theme.metrics.scaled(8)
                    width: Math.max(34, countText.implicitWidth + Theme.metrics.scaled(8))
                    height: 34
                    radius: height / 2
                    color: root.count > 0 ? Theme.color.accent : Theme.color.subtleFill
                    Accessible.role: Accessible.StaticText
                    Accessible.name: barState.selectionHelp
                    HoverHandler { id: chipHover }
                    MacToolTip {
                        text: barState.selectionHelp
                        shown: chipHover.hovered
                        delay: 0
                    }
                    Text {
                        id: countText
                        anchors.centerIn: parent
                        text: barState.countText
                        textFormat: Text.PlainText
                        color: root.count > 0 ? "white" : Theme.color.textSecondary
                        font.pointSize: 15 * Theme.pointsPerPixel
                        font.weight: Font.DemiBold
                    }
                }
            }
            BarButton {
                id: assignButton
                objectName: "bulkBar.assign"
                visible: root.allowsAssignment
                anchors.verticalCenter: parent.verticalCenter
                key: "Assign"
                label: "Assign"
                symbol: "person.badge.plus"
                tint: Theme.color.accent
                onClicked: root.assignOpenRequested(true)

                Popup {
                    id: assignPopup
                    objectName: "bulkBar.assignPopover"
                    // Above the bar, kept inside the window.
                    y: -implicitHeight - Theme.metrics.scaled(6)
                    x: Math.round((assignButton.width - implicitWidth) / 2)
                    margins: Theme.metrics.scaled(8)
                    padding: 0
                    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
                    onClosed: if (root.isAssignOpen) root.assignOpenRequested(false)
                    background: Rectangle {
                        radius: Theme.metrics.scaled(10)
                        color: Theme.color.popoverBackground
                        border.width: 1
                        border.color: Theme.color.border
                    }
                    contentItem: Loader {
                        active: assignPopup.visible
                        sourceComponent: root.assignContent
                    }
                }
            }
            Repeater {
                model: root.actions
                BarButton {
                    required property var modelData
                    objectName: "bulkBar.action." + modelData.label
                    anchors.verticalCenter: parent.verticalCenter
                    key: modelData.label
                    label: modelData.label
                    symbol: modelData.symbol
                    tint: root.tintOf(modelData.tint)
                    onClicked: root.actionTriggered(modelData.label)
                }
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 1 + Theme.metrics.scaled(4)
                height: 28
                color: "transparent"
                Rectangle {
                    anchors.centerIn: parent
                    width: 1
                    height: parent.height
                    color: Theme.color.divider
                }
            }
            BarButton {
                objectName: "bulkBar.done"
                anchors.verticalCenter: parent.verticalCenter
                dims: false
                key: "Done"
                label: "Done"
                symbol: "xmark"
                tint: Theme.color.textPrimary
                help: "Stop selecting (Esc)"
                onClicked: root.done()
            }
        }
    }
}
