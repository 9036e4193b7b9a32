import QtQuick
import QtQuick.Layouts
import Zelvor

// The pool at the bottom of a lane: a pill with the number of assigned tasks that hold no place,
// which opens the list of their cards above it. Shown and hidden at once, without animation.
ColumnLayout {
    id: root

    required property MacPipelineView page
    // Null for a moment when the person leaves the board: the lane goes before the view lets go
    // of its dock.
    required property MacPipelineLane lane
    property real maxRowsHeight: 300
    readonly property string personId: lane ? lane.personId : ""
    readonly property int poolCount: lane ? lane.poolCount : 0
    readonly property string poolTooltip: lane ? lane.poolTooltip : ""
    readonly property MacPipelineToggleController pool: lane ? lane.pool as MacPipelineToggleController : null
    readonly property bool isOpen: pool !== null && pool.isOpen

    objectName: "pipelinePage.pool." + personId
    spacing: Theme.metrics.scaled(8)

    Rectangle {
        objectName: "pipelinePage.poolMenu." + root.personId
        Layout.fillWidth: true
        Layout.preferredHeight: root.poolCount > 3 ? root.maxRowsHeight
                                : Math.min(root.maxRowsHeight, poolList.contentHeight)
        visible: root.isOpen
        color: Theme.color.surface
        border.width: 1
        border.color: Theme.color.divider
        radius: Theme.metrics.scaled(12)
        clip: true
        ListView {
            id: poolList
            anchors.fill: parent
            anchors.margins: 1
            spacing: -1
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.isOpen && root.lane ? root.lane.poolRows : null
            // The card's other properties come from the pool's rows, by role.
            delegate: MacPipelineCardView {
                width: ListView.view.width
                page: root.page
                personId: root.personId
                isRenaming: root.page.renamingKey === root.personId + ":" + taskId
            }
        }
    }

    MacPressableButton {
        id: pill
        objectName: "pipelinePage.poolPill." + root.personId
        Layout.fillWidth: true
        help: root.poolTooltip
        Accessible.name: root.poolTooltip
        onClicked: root.page.togglePool(root.personId)
        contentItem: Rectangle {
            implicitHeight: pillRow.implicitHeight + 2 * Theme.metrics.scaled(8)
            radius: height / 2
            color: pill.hovered ? Qt.tint(Theme.color.surface, Theme.color.withOpacity(Theme.color.textPrimary, 0.05))
                                : Theme.color.surface
            border.width: 1
            border.color: Theme.color.divider
            RowLayout {
                id: pillRow
                anchors.fill: parent
                anchors.leftMargin: Theme.metrics.scaled(12)
                anchors.rightMargin: Theme.metrics.scaled(12)
                spacing: Theme.metrics.scaled(8)
                SymbolIcon {
                    name: "tray.full"
                    size: Theme.metrics.scaled(11)
                    color: Theme.color.textSecondary
                }
                Text {
                    text: "ASSIGNED"
                    textFormat: Text.PlainText
                    font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                    font.letterSpacing: 1.4 * Theme.interfaceScale
                    color: Theme.color.textPrimary
                }
                MacBandCountChip {
                    count: root.poolCount
                    fontSize: Theme.metrics.scaled(10)
                }
                Item { Layout.fillWidth: true }
                SymbolIcon {
                    name: root.isOpen ? "chevron.down" : "chevron.up"
                    size: Theme.metrics.scaled(9)
                    weight: Font.DemiBold
                    color: Theme.color.textSecondary
                }
            }
        }
    }
}
