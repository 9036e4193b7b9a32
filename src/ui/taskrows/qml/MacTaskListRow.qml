import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The row every task list draws for a task: the completion checkbox (or the pick box in select
// mode), the title with its due line and project path, the meta items (completion actor,
// assignees, pipeline, notes, subtasks, updates, star) on the title's line or wrapped under it,
// and the latest status update while the card is collapsed. It changes nothing itself: each
// control emits one of the three requests for the page.
Item {
    id: root

    property var task
    property var meta
    property bool selectionMode: false
    property bool isPicked: false
    property int titleLineLimit: 0 // 0: unlimited
    property bool showsProject: false
    property var projectParent
    property string metaPlacement: "trailing" // or "bottom"
    property bool isInPipeline: false
    property bool isExpanded: false
    property var latestUpdatePreview

    signal toggleCompleteRequested()
    signal togglePriorityRequested()
    signal pickToggleRequested()

    readonly property alias presenter: rowPresenter
    // The vertical centre of the box, for containers that line up with it.
    readonly property real controlAxis: mainLine.y + mainLine.height / 2

    // The meta item under the pointer whose help shows, or null.
    property Item hoveredHelpItem: null
    function showHelpFor(item) {
        if (item === hoveredHelpItem)
            return
        hoveredHelpItem = item
        helpTip.active = true
    }
    // Each item of the metadata line that explains itself declares its own `help`.
    function helpOf(item) {
        return item.help !== undefined ? item.help : ""
    }

    implicitWidth: mainLine.implicitWidth
    implicitHeight: column.implicitHeight

    component MetaText: Text {
        textFormat: Text.PlainText
        font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
        font.weight: Font.Medium
    }
    component ProjectPath: Row {
        objectName: "taskRow.projectPath"
        spacing: Theme.metrics.scaled(4)
        visible: rowPresenter.showsProjectPath
        Accessible.role: Accessible.StaticText
        Accessible.name: rowPresenter.projectPathAccessibilityLabel
        Text {
            objectName: "taskRow.projectParent"
            visible: rowPresenter.projectParentLabel.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: rowPresenter.projectParentLabel
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            Accessible.ignored: true
        }
        SymbolIcon {
            visible: rowPresenter.projectParentLabel.length > 0
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.right"
            size: Theme.metrics.scaled(7)
            weight: Font.DemiBold
            color: Theme.color.withOpacity(Theme.color.textSecondary, 0.55)
        }
        ProjectIconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            icon: rowPresenter.projectIcon
            size: Theme.metrics.scaled(9)
            tint: Theme.color.projectTint(rowPresenter.projectColor)
            weight: Font.DemiBold
            Accessible.ignored: true
        }
        Text {
            objectName: "taskRow.projectName"
            anchors.verticalCenter: parent.verticalCenter
            text: rowPresenter.projectName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            Accessible.ignored: true
        }
    }

    component ActorPill: MacCompletionActorPill {
        objectName: "taskRow.actorPill"
        visible: rowPresenter.showsCompletionActor
        name: rowPresenter.actorName
        initial: rowPresenter.actorInitial
        avatar: rowPresenter.actorAvatar
        label: rowPresenter.actorLabel
        minimumNameWidth: Theme.metrics.scaled(42)
        minimumPillWidth: Theme.metrics.scaled(132)
        maximumPillWidth: Theme.metrics.scaled(190)
    }

    // The meta items with help (assignees, pipeline, notes, subtasks, updates) are made only while
    // they show, and share one pointer watch: the help shown is the one of the item under the
    // pointer, as if each item had its own.
    component MetaGroup: Row {
        id: metaGroup
        spacing: Theme.metrics.scaled(8)

        function helpItemAt(position) {
            const items = [assignees]
            const shownLabels = labels.item ? (labels.item as Item).children : []
            for (let i = 0; i < shownLabels.length; ++i)
                items.push(shownLabels[i])
            for (const item of items) {
                if (!item.item)
                    continue
                const local = item.mapFromItem(metaGroup, position.x, position.y)
                if (item.contains(local))
                    return item
            }
            return null
        }

        HoverHandler {
            onHoveredChanged: root.showHelpFor(hovered ? metaGroup.helpItemAt(point.position) : null)
            onPointChanged: root.showHelpFor(hovered ? metaGroup.helpItemAt(point.position) : null)
        }

        Loader {
            id: assignees
            readonly property string help: rowPresenter.assigneeHelp
            anchors.verticalCenter: parent.verticalCenter
            active: rowPresenter.shownAssignees.length > 0
            sourceComponent: Row {
                objectName: "taskRow.assignees"
                spacing: Theme.metrics.scaled(-6)
                Repeater {
                    model: rowPresenter.shownAssignees // at most three
                    MacAvatarBadge {
                        required property var modelData
                        name: modelData.name
                        email: modelData.email
                        avatar: modelData.avatar
                        size: Theme.metrics.scaled(22)
                        ring: Theme.color.surface
                    }
                }
            }
        }
        // Made only for a task that shows one of the labels: most rows show none.
        Loader {
            id: labels
            anchors.verticalCenter: parent.verticalCenter
            active: root.isInPipeline || rowPresenter.hasNotes || rowPresenter.subtaskText.length > 0
                    || rowPresenter.updateCountText.length > 0
            sourceComponent: Row {
                objectName: "taskRow.metaLabels"
                spacing: Theme.metrics.scaled(6)

                Loader {
                    readonly property string help: "In a pipeline"
                    active: root.isInPipeline
                    sourceComponent: Item {
                        objectName: "taskRow.pipeline"
                        width: Theme.metrics.scaled(20)
                        height: Theme.metrics.scaled(20)
                        PipelineRouteIcon {
                            anchors.centerIn: parent
                            width: Theme.metrics.scaled(13)
                            height: Theme.metrics.scaled(13)
                            size: Theme.metrics.scaled(13)
                            lineWidth: Theme.metrics.scaled(1.5)
                            color: Theme.color.withOpacity(Theme.color.pipeline, 0.9)
                        }
                    }
                }
                Loader {
                    readonly property string help: "Has notes"
                    active: rowPresenter.hasNotes
                    sourceComponent: Item {
                        objectName: "taskRow.notes"
                        width: Theme.metrics.scaled(20)
                        height: Theme.metrics.scaled(20)
                        SymbolIcon {
                            anchors.centerIn: parent
                            name: "doc.text"
                            size: Theme.metrics.scaled(12)
                            weight: Font.Normal
                            color: Theme.color.withOpacity(Theme.color.tone("amber"), 0.95)
                        }
                    }
                }
                Loader {
                    readonly property string help: rowPresenter.subtaskHelp
                    anchors.verticalCenter: parent.verticalCenter
                    active: rowPresenter.subtaskText.length > 0
                    sourceComponent: Row {
                        objectName: "taskRow.subtasks"
                        spacing: Theme.metrics.scaled(3)
                        readonly property color tint: rowPresenter.subtaskAnyDone ? Theme.color.success
                                                                                  : Theme.color.textSecondary
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "checklist"
                            size: Theme.metrics.scaled(11)
                            color: parent.tint
                        }
                        MetaText {
                            objectName: "taskRow.subtaskText"
                            text: rowPresenter.subtaskText
                            color: parent.tint
                        }
                    }
                }
                Loader {
                    readonly property string help: rowPresenter.updateCountHelp
                    anchors.verticalCenter: parent.verticalCenter
                    active: rowPresenter.updateCountText.length > 0
                    sourceComponent: Row {
                        objectName: "taskRow.updates"
                        spacing: Theme.metrics.scaled(3)
                        readonly property color tint: Theme.color.withOpacity(Theme.color.tone("sky"), 0.85)
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "waveform.path.ecg"
                            size: Theme.metrics.scaled(11)
                            color: parent.tint
                        }
                        MetaText {
                            text: rowPresenter.updateCountText
                            color: parent.tint
                        }
                    }
                }
            }
        }
        MacRowIconButton {
            objectName: "taskRow.star"
            visible: !root.selectionMode
            anchors.verticalCenter: parent.verticalCenter
            symbol: rowPresenter.starSymbol
            help: rowPresenter.starHelp
            isOn: rowPresenter.isPriority
            tint: Theme.color.warning
            onClicked: root.togglePriorityRequested()
        }
    }

    Column {
        id: column
        width: parent.width
        spacing: 0

        RowLayout {
            id: mainLine
            width: parent.width
            spacing: Theme.metrics.scaled(8)

            Item {
                Layout.leftMargin: Theme.metrics.scaled(12)
                Layout.topMargin: Theme.metrics.scaled(6)
                Layout.bottomMargin: Theme.metrics.scaled(6)
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 20
                implicitHeight: 20

                MacCompletionCheckbox {
                    objectName: "taskRow.checkbox"
                    visible: !root.selectionMode
                    isChecked: rowPresenter.isCompleted
                    help: rowPresenter.checkboxHelp
                    onClicked: root.toggleCompleteRequested()
                }
                // Made only in select mode: most rows never show it.
                Loader {
                    active: root.selectionMode
                    visible: active
                    sourceComponent: MacPickCheckbox {
                        objectName: "taskRow.pickBox"
                        isPicked: root.isPicked
                        help: rowPresenter.pickHelp
                        onClicked: root.pickToggleRequested()
                    }
                }
            }

            Column {
                id: titleColumn
                Layout.fillWidth: true
                // A long title wraps rather than pushing the meta items out of the row.
                Layout.minimumWidth: Theme.metrics.scaled(40)
                Layout.preferredWidth: 0
                Layout.topMargin: Theme.metrics.scaled(6)
                Layout.bottomMargin: Theme.metrics.scaled(6)
                Layout.rightMargin: root.metaPlacement === "bottom" ? Theme.metrics.scaled(20) : 0
                Layout.alignment: Qt.AlignVCenter
                spacing: Theme.metrics.scaled(2)

                Text {
                    objectName: "taskRow.title"
                    width: parent.width
                    text: rowPresenter.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: root.titleLineLimit > 0 ? root.titleLineLimit : 100000
                    elide: Text.ElideRight
                    color: rowPresenter.isCompleted ? Theme.color.textSecondary : Theme.color.textPrimary
                    font.strikeout: rowPresenter.isCompleted
                    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                }
                // Made only for a task with a due date.
                Loader {
                    active: rowPresenter.dueText.length > 0
                    visible: active
                    sourceComponent: Row {
                        objectName: "taskRow.dueLine"
                        spacing: Theme.metrics.scaled(6)
                        Text {
                            objectName: "taskRow.dueLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: rowPresenter.dueText
                            textFormat: Text.PlainText
                            color: Theme.color.withOpacity(Theme.color.textPrimary, 0.8)
                            font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                            font.weight: Font.DemiBold
                            font.letterSpacing: 0.66 * Theme.interfaceScale
                        }
                        Rectangle {
                            objectName: "taskRow.overdueTag"
                            visible: rowPresenter.isOverdue
                            anchors.verticalCenter: parent.verticalCenter
                            width: overdueText.implicitWidth + Theme.metrics.scaled(8)
                            height: overdueText.implicitHeight + Theme.metrics.scaled(2)
                            color: Theme.color.withOpacity(Theme.color.destructive, 0.15)
                            Text {
                                id: overdueText
                                anchors.centerIn: parent
                                text: "Overdue".toUpperCase()
                                textFormat: Text.PlainText
                                color: Theme.color.destructive
                                font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                }
                Loader {
                    active: root.metaPlacement !== "bottom" && rowPresenter.showsProjectPath
                    visible: active
                    sourceComponent: ProjectPath {}
                }
                Loader {
                    objectName: "taskRow.bottomMeta"
                    active: root.metaPlacement === "bottom"
                    visible: active
                    width: parent.width
                    sourceComponent: MacPipelineMetadataLayout {
                        width: titleColumn.width
                        gap: Theme.metrics.scaled(8)
                        rowGap: Theme.metrics.scaled(4)
                        ProjectPath {}
                        ActorPill {}
                        MetaGroup {}
                    }
                }
            }

            Item {
                visible: root.metaPlacement !== "bottom"
                Layout.minimumWidth: Theme.metrics.scaled(8)
                Layout.preferredWidth: Theme.metrics.scaled(8)
            }
            // Made only for a completed task: most rows never show it.
            Loader {
                active: root.metaPlacement !== "bottom" && rowPresenter.showsCompletionActor
                visible: active
                Layout.alignment: Qt.AlignVCenter
                sourceComponent: ActorPill {}
            }
            MetaGroup {
                visible: root.metaPlacement !== "bottom"
                Layout.alignment: Qt.AlignVCenter
                Layout.rightMargin: Theme.metrics.scaled(20)
            }
        }

        // Made only while a preview shows: most rows have none.
        Loader {
            active: rowPresenter.showsPreview
            visible: active
            width: parent.width
            sourceComponent: Rectangle {
                objectName: "taskRow.preview"
                height: previewLine.implicitHeight + Theme.metrics.scaled(12)
                color: Theme.color.withOpacity(Theme.color.subtleFill, 0.25)
                Accessible.role: Accessible.StaticText
                Accessible.name: rowPresenter.previewAccessibilityLabel

                Rectangle {
                    width: parent.width
                    height: 1
                    color: Theme.color.divider
                }
                RowLayout {
                    id: previewLine
                    anchors.fill: parent
                    anchors.leftMargin: Theme.metrics.scaled(12)
                    anchors.rightMargin: Theme.metrics.scaled(20)
                    anchors.topMargin: Theme.metrics.scaled(6)
                    anchors.bottomMargin: Theme.metrics.scaled(6)
                    spacing: Theme.metrics.scaled(8)

                    Item {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: Theme.metrics.scaled(20)
                        implicitHeight: Theme.metrics.scaled(20)
                        MacAvatarBadge {
                            visible: rowPresenter.previewAuthor !== undefined && rowPresenter.previewAuthor !== null
                            anchors.centerIn: parent
                            name: visible ? rowPresenter.previewAuthor.name : undefined
                            email: visible ? rowPresenter.previewAuthor.email : undefined
                            avatar: visible ? rowPresenter.previewAuthor.avatar : undefined
                            size: Theme.metrics.scaled(20)
                            ring: Theme.color.surface
                        }
                        SymbolIcon {
                            visible: rowPresenter.previewAuthor === undefined || rowPresenter.previewAuthor === null
                            anchors.centerIn: parent
                            name: "person.crop.circle.fill"
                            size: Theme.metrics.scaled(19)
                            weight: Font.Normal
                            color: Theme.color.withOpacity(Theme.color.textSecondary, 0.7)
                        }
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.scaled(2)
                        Row {
                            spacing: Theme.metrics.scaled(4)
                            Text {
                                objectName: "taskRow.previewAuthor"
                                text: rowPresenter.previewAuthorName
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.color.withOpacity(Theme.color.textPrimary, 0.8)
                                font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                                font.weight: Font.DemiBold
                            }
                            Text {
                                visible: text.length > 0
                                text: rowPresenter.previewTime
                                textFormat: Text.PlainText
                                color: Theme.color.textSecondary
                                font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                                font.weight: Font.DemiBold
                            }
                        }
                        Text {
                            objectName: "taskRow.previewMessage"
                            width: parent.width
                            text: rowPresenter.previewMessage
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: Theme.color.textSecondary
                            font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                            font.weight: Font.Medium
                        }
                    }
                }
            }
        }
    }

    // The hovered meta item's help, on a stand-in over the item so that it shows where the item's
    // own would. Made on the first hover and kept: a tooltip hides with the object it belongs to
    // only when that object says so. A new item restarts the delay, as for separate tooltips.
    Loader {
        id: helpTip
        active: false
        sourceComponent: Item {
            id: helpStandIn
            objectName: "taskRow.helpTip"
            readonly property Item target: root.hoveredHelpItem
            readonly property string help: target ? root.helpOf(target) : ""
            readonly property ToolTip toolTip: tip.popup
            property bool isPointedAt: false
            function follow() {
                isPointedAt = false
                if (target) {
                    const place = target.mapToItem(root, 0, 0)
                    x = place.x
                    y = place.y
                    width = target.width
                    height = target.height
                }
                isPointedAt = target !== null
            }
            onTargetChanged: follow()
            Component.onCompleted: follow()
            MacToolTip {
                id: tip
                text: helpStandIn.help
                shown: helpStandIn.isPointedAt
            }
        }
    }

    // Declared last: QML evaluates the bindings of the objects made last first, so the presenter
    // has all its inputs before the views above first read it, and is derived once per row.
    MacTaskRowPresenter {
        id: rowPresenter
        task: root.task
        meta: root.meta
        showsProject: root.showsProject
        projectParent: root.projectParent
        isExpanded: root.isExpanded
        isPicked: root.isPicked
        latestUpdatePreview: root.latestUpdatePreview
    }
}
