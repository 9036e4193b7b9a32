import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// A project page's Trackers card: the disclosure band with its count and add button, the
// project's trackers as rows counted, edited and deleted in place, the delete confirmation, the
// error alert and the tracker editor sheet. What it shows and does is its
// MacProjectCycleTrackersSection's; the page says whether it is open and whether trackers are
// shown, and opens the editor for a new tracker through `addTracker`.
Item {
    id: card

    property string userId
    property string projectId
    property bool isOpen: true
    property bool trackersShown: true
    readonly property MacProjectCycleTrackersSection section: host.section
    readonly property bool canAddTracker: section !== null && section.canAddTracker

    signal toggleRequested()
    signal noticeRaised(string message)

    function addTracker() {
        if (section)
            section.addTracker()
    }

    objectName: "projectTrackersCard"
    visible: section !== null && trackersShown && section.hasTrackers
    implicitHeight: visible ? column.implicitHeight + Theme.metrics.scaled(12) : 0

    MacProjectCycleTrackersSectionHost {
        id: host
        Component.onCompleted: {
            open(card.userId, card.projectId)
            if (section)
                section.appear()
        }
        Component.onDestruction: if (section) section.disappear()
    }
    Binding {
        target: card.section
        property: "isOpen"
        value: card.isOpen
        when: card.section !== null
    }
    Connections {
        target: card.section
        function onNoticeRaised(message) { card.noticeRaised(message) }
        function onDeleteChanged() {
            if (card.section.isDeleteConfirmPresented)
                deleteAlert.open()
        }
        function onErrorChanged() {
            if (card.section.errorMessage.length > 0)
                errorAlert.open()
        }
    }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.topMargin: Theme.metrics.scaled(4)
        spacing: -1

        MacProjectDisclosureBand {
            objectName: "task126.trackersSection"
            Layout.fillWidth: true
            accent: Theme.sectionAccent.trackers
            symbol: "chart.bar"
            title: "Trackers"
            count: card.section ? card.section.trackerCount : 0
            countNoun: "tracker"
            isExpanded: card.isOpen
            help: card.section ? card.section.bandHelp : ""
            onToggled: card.toggleRequested()
            trailing: MacSectionAddButton {
                objectName: "task116.addTracker"
                visible: card.isOpen
                help: card.section ? card.section.addHelp : ""
                Accessible.name: "Add tracker"
                enabled: card.canAddTracker
                opacity: card.section && card.section.canManage ? 1 : 0.4
                onClicked: card.addTracker()
            }
        }
        Text {
            objectName: "projectTrackersCard.empty"
            Layout.fillWidth: true
            visible: card.isOpen && card.section !== null && card.section.showsEmptyText
            leftPadding: Theme.metrics.scaled(12)
            rightPadding: Theme.metrics.scaled(12)
            topPadding: Theme.metrics.scaled(8)
            bottomPadding: Theme.metrics.scaled(8)
            text: "No trackers yet. Add one to count deliverables each cycle."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
        }
        // A project holds a handful of trackers: all of its rows are made, none scrolls here.
        Column {
            objectName: "projectTrackersCard.list"
            Layout.fillWidth: true
            visible: card.isOpen && card.section !== null
            Repeater {
                model: card.section ? card.section.rows : null
                delegate: MacCycleTrackerRow {
                    // The row's own properties take the model's values of the same names.
                    required property string entryId
                    required name
                    required countText
                    required countHelp
                    required progress
                    required progressValue
                    required dueLine
                    required chipText
                    required chipHex
                    required canRemove
                    required addHelp
                    required optionsLabel
                    required projectColor

                    objectName: "task116.tracker." + entryId
                    width: parent ? parent.width : 0
                    trackerId: entryId
                    isHovering: card.section.hoveredId === entryId
                    isEnabled: card.section.rowsEnabled
                    hasEdit: true
                    hasDelete: true
                    onHoverChanged: (hovering) => card.section.updateHover(entryId, hovering)
                    onAddOne: card.section.addOne(entryId)
                    onRemoveOne: card.section.removeOne(entryId)
                    onResetPeriod: card.section.resetPeriod(entryId)
                    onEditRequested: card.section.editTracker(entryId)
                    onDeleteRequested: card.section.requestDelete(entryId)
                }
            }
        }
    }

    MacDestructiveAlert {
        id: deleteAlert
        objectName: "projectTrackersCard.deleteConfirmation"
        title: "Delete tracker?"
        message: card.section ? card.section.deleteMessage : ""
        confirmVerb: "Delete"
        onConfirmed: card.section.confirmDelete()
        onCancelled: card.section.cancelDelete()
    }
    Dialog {
        id: errorAlert
        objectName: "projectTrackersCard.error"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        MacCloseOnDestruction { popup: errorAlert }
        title: "Could not save tracker"
        closePolicy: Popup.CloseOnEscape
        padding: Theme.metrics.scaled(20)
        width: Math.min(Theme.metrics.scaled(360), parent ? parent.width - 2 * Theme.metrics.scaled(24) : Theme.metrics.scaled(360))
        onClosed: if (card.section) card.section.dismissError()
        background: Rectangle {
            color: Theme.color.popoverBackground
            radius: Theme.metrics.scaled(10)
            border.width: 1
            border.color: Theme.color.border
        }
        // The title is drawn once, here: the stock header would repeat it in its own style.
        header: Text {
            objectName: "projectTrackersCard.error.title"
            topPadding: Theme.metrics.scaled(20)
            leftPadding: Theme.metrics.scaled(20)
            rightPadding: Theme.metrics.scaled(20)
            text: errorAlert.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        contentItem: ColumnLayout {
            spacing: Theme.metrics.scaled(16)
            Text {
                objectName: "projectTrackersCard.error.text"
                Layout.fillWidth: true
                text: card.section ? card.section.errorAlertText : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
            }
            MacPushButton {
                objectName: "projectTrackersCard.error.ok"
                Layout.alignment: Qt.AlignRight
                text: "OK"
                onClicked: errorAlert.close()
            }
        }
    }
    Loader {
        objectName: "projectTrackersCard.editorSlot"
        active: card.section !== null && card.section.editor !== null
        sourceComponent: MacCycleTrackerEditorSheet {
            editor: card.section.editor
            Component.onCompleted: open()
        }
    }
}
