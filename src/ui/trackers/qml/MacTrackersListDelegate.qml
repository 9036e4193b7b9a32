import QtQuick
import Zelvor

// One element of the Trackers page's list: a section heading, a project's title bar (which opens
// the project), or a tracker row counted in place.
Item {
    id: root

    required property MacTrackersPage page
    required property MacShellController shell
    required property string kind
    required property string entryId
    required property string title
    required property int count
    required property bool isExternal
    required property string parentLabel
    required property string parentKind
    required property string projectIcon
    required property string projectId
    required property var projectColor
    required property string name
    required property string countText
    required property string countHelp
    required property real progress
    required property string progressValue
    required property string dueLine
    required property string chipText
    required property string chipHex
    required property bool canRemove
    required property string addHelp
    required property string optionsLabel
    required property bool isFirstInSection
    required property int index

    readonly property real topPadding: kind === "section" ? (index === 0 ? 0 : Theme.metrics.scaled(24))
                                     : kind === "project" ? (isFirstInSection ? Theme.metrics.scaled(2) : Theme.metrics.scaled(16))
                                     : 0

    objectName: "trackersPage.item." + entryId
    implicitHeight: topPadding + (content.item ? (content.item as Item).implicitHeight : 0)

    Loader {
        id: content
        y: root.topPadding
        width: root.width
        sourceComponent: root.kind === "section" ? sectionHeading
                       : root.kind === "project" ? projectHeading
                       : trackerRow
    }

    Component {
        id: sectionHeading
        MacProjectSectionHeading {
            title: root.title
            count: root.count
            itemNoun: "tracker"
            isExternal: root.isExternal
        }
    }
    Component {
        id: projectHeading
        MacProjectTitleBar {
            objectName: "trackersPage.project." + root.projectId
            projectName: root.title
            projectIcon: root.projectIcon
            projectColor: root.projectColor
            count: root.count
            itemNoun: "tracker"
            parentLabel: root.parentLabel
            parentKind: root.parentKind
            openable: true
            onOpened: root.shell.selectProject(root.projectId)
        }
    }
    Component {
        id: trackerRow
        MacCycleTrackerRow {
            objectName: "trackersPage.tracker." + root.entryId
            trackerId: root.entryId
            name: root.name
            countText: root.countText
            countHelp: root.countHelp
            progress: root.progress
            progressValue: root.progressValue
            dueLine: root.dueLine
            chipText: root.chipText
            chipHex: root.chipHex
            canRemove: root.canRemove
            addHelp: root.addHelp
            optionsLabel: root.optionsLabel
            projectColor: root.projectColor
            isHovering: root.page.hoveredId === root.entryId
            onHoverChanged: (hovering) => root.page.updateHover(root.entryId, hovering)
            onAddOne: root.page.addOne(root.entryId)
            onRemoveOne: root.page.removeOne(root.entryId)
            onResetPeriod: root.page.resetPeriod(root.entryId)
        }
    }
}
