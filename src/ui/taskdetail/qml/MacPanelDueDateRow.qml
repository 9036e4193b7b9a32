import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The due date chip in the Due date band: the date and repeat at a glance; a click opens the
// due date and repeat editor in a popover.
MacPressableButton {
    id: root

    required property MacTaskDetailPanelController controller

    objectName: "panelDueDateRow.chip"
    help: controller.dueChipTooltip
    Accessible.name: controller.dueChipText
    onClicked: controller.dueEditorOpen = true

    contentItem: Rectangle {
        implicitWidth: chipRow.implicitWidth + 2 * Theme.metrics.scaled(10)
        implicitHeight: Theme.metrics.scaled(22)
        radius: Theme.metrics.scaled(8)
        color: root.controller.hasDueDate ? Theme.color.withOpacity(Theme.color.accent, 0.06)
                                          : Theme.color.withOpacity(Theme.color.textPrimary, 0.09)
        border.width: root.controller.hasDueDate ? 1 : 0
        border.color: Theme.color.withOpacity(Theme.color.accent, 0.2)
        RowLayout {
            id: chipRow
            anchors.centerIn: parent
            spacing: Theme.metrics.scaled(6)
            SymbolIcon {
                name: root.controller.dueChipSymbol
                size: Theme.metrics.scaled(10)
                color: root.controller.hasDueDate ? Theme.color.accent : Theme.color.textPrimary
            }
            Text {
                objectName: "panelDueDateRow.text"
                text: root.controller.dueChipText
                textFormat: Text.PlainText
                font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                font.weight: Font.Medium
                color: root.controller.hasDueDate ? Theme.color.accent : Theme.color.textPrimary
            }
        }
    }

    Popup {
        id: popover
        objectName: "panelDueDateRow.popover"
        y: root.height + Theme.metrics.scaled(4)
        // Its right edge under the chip's; the implicit width, since placing the popup may narrow it.
        x: Math.min(0, root.width - implicitWidth)
        padding: 0
        // Opened and closed from the panel's state: a bound `visible` would be cut by close().
        readonly property bool wanted: root.controller.dueEditorOpen
        onWantedChanged: wanted ? open() : close()
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: root.controller.dueEditorOpen = false
        background: Rectangle {
            color: Theme.color.popoverBackground
            radius: Theme.metrics.scaled(10)
            border.width: 1
            border.color: Theme.color.border
        }
        contentItem: Loader {
            active: popover.visible
            sourceComponent: MacTaskDueDateEditor {
                viewModel: root.controller.viewModel
                onDone: root.controller.dueEditorOpen = false
            }
        }
    }
}
