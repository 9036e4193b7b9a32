import QtQuick
import QtQuick.Layouts
import Zelvor

// One row of a lane's list: a section band, a card (with its grip in reorder mode), or one of the
// lane's notes. Reorder rows tell the page their heights; the "Up next" band tells the lane where
// the reorder rows begin.
Item {
    id: root

    required property MacPipelineView page
    required property MacPipelineLane lane
    required property Item measureIn
    required property string kind
    required property string rowKey
    required property string title
    required property string subtitle
    required property string symbol
    required property string accent
    required property int count
    required property bool needsAttention
    required property string slot
    required property string taskId
    required property var task
    required property var meta
    required property var projectColor
    required property int place
    required property bool hasWorkingAction
    required property bool workingIsActive
    required property string workingActionLabel
    required property string pipelineActionLabel
    required property bool isDragged
    required property string reorderLabel
    required property string reorderTooltip
    // Where the lane's reorder rows begin in its content.
    required property real reorderOrigin

    signal upNextBandMoved(real bottom)
    // The dragged card's copy follows the pointer, down the lane's content.
    signal ghostMoved(string title, real y)
    signal ghostDropped()

    readonly property bool isReorderRow: kind === "card" && slot === "reordering"

    implicitHeight: content.item ? (content.item as Item).implicitHeight : 0
    objectName: "pipelinePage.row." + rowKey

    function reportHeight() {
        if (isReorderRow && height > 1)
            page.reportRowHeight(lane.personId, taskId, height - 1)
    }
    onHeightChanged: reportHeight()
    Component.onCompleted: reportHeight()
    onYChanged: if (rowKey === "band:upNext") upNextBandMoved(y + height - 1)
    readonly property int heightsRevision: lane ? lane.heightsRevision : 0
    onHeightsRevisionChanged: reportHeight()

    Loader {
        id: content
        width: root.width
        sourceComponent: root.kind === "band" ? band
                       : root.kind === "card" ? (root.isReorderRow ? reorderRow : card)
                       : root.kind === "emptyLane" ? emptyLane
                       : root.kind === "poolSpacer" ? poolSpacer
                       : note
    }

    Component {
        id: band
        MacTaskGroupHeading {
            symbol: root.symbol
            title: root.title
            count: root.count
            tone: root.accent
            onHeightChanged: if (root.rowKey === "band:upNext") root.upNextBandMoved(root.y + root.height - 1)
        }
    }
    Component {
        id: card
        MacPipelineCardView {
            page: root.page
            personId: root.lane.personId
            taskId: root.taskId
            slot: root.slot
            title: root.title
            task: root.task
            meta: root.meta
            projectColor: root.projectColor
            place: root.place
            hasWorkingAction: root.hasWorkingAction
            workingIsActive: root.workingIsActive
            workingActionLabel: root.workingActionLabel
            pipelineActionLabel: root.pipelineActionLabel
            isRenaming: root.page.renamingKey === root.lane.personId + ":" + root.taskId
            topGap: 5
        }
    }
    Component {
        id: reorderRow
        Item {
            implicitHeight: 5 + reorderCard.implicitHeight
            opacity: root.isDragged ? 0.4 : 1
            Behavior on opacity { MotionNumberAnimation {} }
            MacPipelineReorderHandle {
                id: grip
                objectName: "pipelinePage.grip." + root.taskId
                y: 5
                height: reorderCard.implicitHeight
                taskTitle: root.title
                label: root.reorderLabel
                tooltip: root.reorderTooltip
                measureIn: root.measureIn
                onDragMoved: (y) => {
                    if (root.page.reorderDragChanged(root.lane.personId, root.taskId, y - root.reorderOrigin))
                        root.ghostMoved(root.title, y)
                    else
                        root.ghostDropped()
                }
                onDragEnded: (y) => {
                    root.ghostDropped()
                    root.page.reorderDragEnded(root.lane.personId, root.taskId, y - root.reorderOrigin)
                }
                onMoveEarlier: root.page.moveByKeyboard(root.lane.personId, root.taskId, -1)
                onMoveLater: root.page.moveByKeyboard(root.lane.personId, root.taskId, 1)
            }
            MacPipelineCardView {
                id: reorderCard
                x: grip.width
                y: 5
                width: parent.width - grip.width
                page: root.page
                personId: root.lane.personId
                taskId: root.taskId
                slot: root.slot
                title: root.title
                task: root.task
                meta: root.meta
                projectColor: root.projectColor
                place: root.place
                hasWorkingAction: root.hasWorkingAction
                workingIsActive: root.workingIsActive
                workingActionLabel: root.workingActionLabel
                pipelineActionLabel: root.pipelineActionLabel
                isRenaming: false
            }
        }
    }
    Component {
        id: emptyLane
        Item {
            implicitHeight: block.implicitHeight + 2 * Theme.metrics.scaled(12)
            Rectangle {
                id: block
                objectName: "pipelinePage.emptyLane"
                x: Theme.metrics.scaled(12)
                y: Theme.metrics.scaled(12)
                width: parent.width - 2 * Theme.metrics.scaled(12)
                implicitHeight: texts.implicitHeight + 2 * Theme.metrics.scaled(20)
                color: root.needsAttention ? Theme.color.withOpacity(Theme.color.warning, 0.06) : "transparent"
                MacDashedOutline {
                    anchors.fill: parent
                    strokeColor: root.needsAttention ? Theme.color.withOpacity(Theme.color.warning, 0.4)
                                                     : Theme.color.withOpacity(Theme.color.divider, 0.6)
                }
                ColumnLayout {
                    id: texts
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.metrics.scaled(12)
                    spacing: Theme.metrics.scaled(4)
                    Text {
                        Layout.fillWidth: true
                        text: root.title
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                        font.weight: Font.Medium
                        color: root.needsAttention ? Theme.color.warning : Theme.color.textSecondary
                    }
                    Text {
                        Layout.fillWidth: true
                        text: root.subtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                        color: Theme.color.textSecondary
                    }
                }
            }
        }
    }
    Component {
        id: note
        Text {
            objectName: "pipelinePage." + root.kind
            topPadding: root.kind === "reorderHint" ? Theme.metrics.scaled(8) : Theme.metrics.scaled(12)
            bottomPadding: topPadding
            text: root.kind === "reorderHint" ? "Drag a handle to change its place." : "Nothing waiting"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            color: Theme.color.textSecondary
        }
    }
    Component {
        id: poolSpacer
        // Room at the end of the list for the pool's pill, so the last card scrolls clear of it.
        Item {
            implicitHeight: Theme.metrics.scaled(36) + Theme.metrics.scaled(12)
            Accessible.ignored: true
        }
    }
}
