import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// One milestone of the hub's card: the "Completed" label when it opens that group, the done toggle
// filled with the project's tint, the title (or the rename field: Return renames, Escape leaves
// it) and the date line with its calendar popover. A right click asks for the row's menu.
ColumnLayout {
    id: row

    required property int index
    required property string milestoneId
    required property string title
    required property bool isCompleted
    required property string dateLabel
    required property string dateTint
    required property string toggleTitle
    required property bool offersRemovingDueDate
    required property MacProjectView page
    property color accent: Theme.color.accent
    property bool startsCompletedGroup: false
    property bool hasRule: false
    readonly property MacMilestoneComposer composer: page.milestoneComposer
    readonly property bool isRenaming: composer.renamingId === milestoneId

    signal menuRequested(Item item, point position)

    objectName: "projectPage.milestone." + milestoneId
    spacing: 0

    Text {
        objectName: "projectPage.milestonesCompleted"
        visible: row.startsCompletedGroup
        Layout.leftMargin: Theme.metrics.scaled(12)
        Layout.topMargin: Theme.metrics.scaled(4)
        Layout.bottomMargin: Theme.metrics.scaled(2)
        text: "Completed"
        textFormat: Text.PlainText
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1.4 * Theme.metrics.scale
    }
    Item {
        id: body
        Layout.fillWidth: true
        implicitHeight: line.implicitHeight + 2 * Theme.metrics.scaled(4)

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: (point) => row.menuRequested(body, point.position)
        }

        RowLayout {
            id: line
            x: Theme.metrics.scaled(12)
            y: Theme.metrics.scaled(4)
            width: parent.width - 2 * Theme.metrics.scaled(12)
            spacing: Theme.metrics.scaled(8)

            MacLightButton {
                objectName: "projectPage.toggleMilestone"
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: Theme.metrics.scaled(2)
                implicitWidth: Theme.metrics.scaled(15)
                implicitHeight: Theme.metrics.scaled(15)
                help: row.isCompleted ? "Mark as not done" : "Mark as done"
                Accessible.name: help
                onClicked: row.page.model.toggleMilestoneById(row.milestoneId)
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: row.isCompleted ? row.accent : "transparent"
                    border.width: row.isCompleted ? 0 : 1.5
                    border.color: Theme.color.withOpacity(Theme.color.textSecondary, 0.5)
                    SymbolIcon {
                        anchors.centerIn: parent
                        visible: row.isCompleted
                        name: "checkmark"
                        size: Theme.metrics.scaled(8)
                        weight: Font.Bold
                        color: "white"
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(1)
                Text {
                    objectName: "projectPage.milestoneTitle"
                    Layout.fillWidth: true
                    visible: !row.isRenaming
                    text: row.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: row.isCompleted ? Theme.color.textPrimary : Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                    MacToolTip {
                        text: row.title
                        shown: titleHover.hovered
                    }
                    HoverHandler { id: titleHover }
                }
                Loader {
                    Layout.fillWidth: true
                    active: row.isRenaming
                    visible: active
                    sourceComponent: TextArea {
                        objectName: "projectPage.milestoneRename"
                        placeholderText: "Milestone"
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        padding: 0
                        background: null
                        // One line at first, growing with the text up to four.
                        height: Math.min(implicitHeight, Theme.metrics.scaled(4 * 18))
                        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                        color: Theme.color.textPrimary
                        text: row.composer.renameDraft
                        onTextChanged: if (text !== row.composer.renameDraft) row.composer.renameDraft = text
                        Component.onCompleted: forceActiveFocus()
                        Keys.onPressed: (event) => {
                            if (event.key === Qt.Key_Escape) {
                                row.composer.cancelRename()
                                event.accepted = true
                            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                                row.composer.commitRename()
                                event.accepted = true
                            }
                        }
                    }
                }
                MacPressableButton {
                    id: dateButton
                    objectName: "projectPage.milestoneDate." + row.milestoneId
                    help: row.dateLabel
                    Accessible.name: row.dateLabel
                    onClicked: row.page.openMilestoneDate(row.milestoneId)
                    contentItem: Text {
                        text: row.dateLabel
                        textFormat: Text.PlainText
                        color: row.dateTint === "destructive" ? Theme.color.destructive
                             : row.dateTint === "muted" ? Theme.color.withOpacity(Theme.color.textSecondary, 0.8)
                             : Theme.color.textSecondary
                        font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                    }
                    MacMilestoneDatePopup {
                        anchorItem: dateButton
                        picker: row.page.milestonePicker
                        visible: row.page.milestonePicker.isPresented
                                 && row.page.milestonePicker.milestoneId === row.milestoneId
                    }
                }
            }
        }
        MacBottomHairline { visible: row.hasRule }
    }
}
