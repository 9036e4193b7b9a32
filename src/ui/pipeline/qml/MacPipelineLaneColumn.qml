import QtQuick
import QtQuick.Layouts
import Zelvor

// One person's lane: the header band with avatar, name, role and chips, the list of its sections
// and cards, the click-away layer of an open pool and the pool dock. While the lane is reordered
// its list keeps every row made, so every reorder row reports its height.
Item {
    id: root

    required property MacPipelineView page
    required property string personId
    required property string name
    required property string avatar
    readonly property MacPipelineLane lane: page.lane(personId)

    objectName: "pipelinePage.lane." + personId

    Rectangle {
        id: header
        objectName: "pipelinePage.laneHeader." + root.personId
        width: parent.width
        implicitHeight: headerRow.implicitHeight + 2 * Theme.metrics.scaled(10)
        color: root.lane && root.lane.needsAttention
               ? Theme.color.withOpacity(Theme.color.warning, Theme.isDark ? 0.22 : 0.14)
               : Theme.color.withOpacity(Theme.color.accent, Theme.isDark ? 0.22 : 0.14)
        Behavior on color { MotionColorAnimation { standard: true } }
        RowLayout {
            id: headerRow
            anchors.fill: parent
            anchors.leftMargin: Theme.metrics.scaled(12)
            anchors.rightMargin: Theme.metrics.scaled(12)
            spacing: Theme.metrics.scaled(8)
            MacAvatarBadge {
                name: root.name
                avatar: root.avatar
                size: Theme.metrics.scaled(28)
                ring: "transparent"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(1)
                Text {
                    Layout.fillWidth: true
                    text: root.lane ? root.lane.name : root.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                    color: Theme.color.textPrimary
                }
                Text {
                    objectName: "pipelinePage.laneRole." + root.personId
                    text: root.lane ? root.lane.roleLabel.toUpperCase() : ""
                    textFormat: Text.PlainText
                    font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                    font.letterSpacing: 1.4 * Theme.interfaceScale
                    color: Theme.color.textSecondary
                }
            }
            MacPipelineChipButton {
                objectName: "pipelinePage.addChip." + root.personId
                visible: root.lane !== null && root.lane.showsAdd
                title: "Add"
                help: "Add a task to this Pipeline"
                onClicked: root.page.requestQuickAddInLane(root.personId)
            }
            MacPipelineChipButton {
                objectName: "pipelinePage.reorderChip." + root.personId
                visible: root.lane !== null && root.lane.showsReorder
                title: root.lane ? root.lane.reorderTitle : ""
                help: root.lane ? root.lane.reorderHelp : ""
                isOn: root.lane !== null && root.lane.reorderIsOn
                onClicked: root.page.toggleReorder(root.personId)
            }
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Theme.color.withOpacity(Theme.color.divider, 0.55)
        }
        Rectangle {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 3
            color: root.lane && root.lane.needsAttention ? Theme.color.warning : Theme.color.accent
            Behavior on color { MotionColorAnimation { standard: true } }
        }
    }

    Item {
        id: body
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        ListView {
            id: list
            objectName: "pipelinePage.laneList." + root.personId
            property real reorderOrigin: 0
            anchors.fill: parent
            clip: true
            spacing: -1
            reuseItems: true
            // Rows never made never report their heights, and then nothing would move.
            cacheBuffer: root.lane && root.lane.reorderIsOn ? 100000 : 320
            boundsBehavior: Flickable.StopAtBounds
            model: root.lane ? root.lane.rows : null
            footer: Item { width: 1; height: Theme.metrics.scaled(24) }
            delegate: MacPipelineLaneRowView {
                width: ListView.view.width
                page: root.page
                lane: root.lane
                measureIn: list.contentItem
                reorderOrigin: list.reorderOrigin
                onUpNextBandMoved: (bottom) => list.reorderOrigin = bottom
                onGhostMoved: (title, y) => {
                    ghost.title = title
                    ghost.pointerY = y
                    ghost.shown = true
                }
                onGhostDropped: ghost.shown = false
            }
        }
        // The floating copy of the dragged card, above the rows; it takes no clicks.
        Rectangle {
            id: ghost
            property string title
            property real pointerY: 0
            property bool shown: false
            objectName: "pipelinePage.ghost." + root.personId
            visible: shown
            enabled: false
            z: 100
            x: Theme.metrics.scaled(32)
            width: list.width - Theme.metrics.scaled(32)
            height: ghostText.implicitHeight + 2 * Theme.metrics.scaled(12)
            y: pointerY - list.contentY - height / 2
            color: Theme.color.surface
            border.width: 1
            border.color: Theme.color.divider
            radius: Theme.metrics.scaled(4)
            Accessible.ignored: true
            Text {
                id: ghostText
                anchors.verticalCenter: parent.verticalCenter
                x: Theme.metrics.scaled(12)
                width: parent.width - 2 * Theme.metrics.scaled(12)
                text: ghost.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                color: Theme.color.textPrimary
            }
        }
        // While any pool is open, a click in the card area outside the dock closes it.
        MouseArea {
            objectName: "pipelinePage.poolClickAway." + root.personId
            anchors.fill: parent
            visible: root.page.isPoolOpen
            onClicked: root.page.closePool()
        }
        Loader {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: Theme.metrics.scaled(12)
            anchors.rightMargin: Theme.metrics.scaled(12)
            anchors.bottomMargin: Theme.metrics.scaled(12)
            active: root.lane !== null && root.lane.poolCount > 0
            sourceComponent: MacPipelinePoolDock {
                page: root.page
                lane: root.lane
                maxRowsHeight: body.height / 2
            }
        }
    }
}
