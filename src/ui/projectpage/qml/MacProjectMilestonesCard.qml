import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The hub's milestones card: a disclosure band, then "Up next" (the composer, or a hint when
// nothing is open) and "Completed", each row with its done toggle, its title (or the rename
// field) and its date line, and a menu on the row. Nothing shows but the band until the feeds
// holding the milestones have been read. The composer and the rename are the page's.
ColumnLayout {
    id: card

    required property MacProjectView page
    readonly property ProjectDetailViewModel model: page.model
    readonly property MacMilestoneComposer composer: page.milestoneComposer
    readonly property bool isKnown: model.milestonesKnown
    readonly property bool isExpanded: page.milestonesExpanded
    readonly property ProjectMilestoneListModel milestoneList: page.milestoneRows
    readonly property int upNextCount: milestoneList.upNextCount
    readonly property int rowCount: milestoneList.count
    readonly property color accent: Theme.color.projectTint(page.projectColor)
    // The row whose menu is open.
    property string menuMilestoneId
    property string menuTitle

    objectName: "projectPage.milestonesCard"
    spacing: 0

    component GroupLabel: Text {
        Layout.topMargin: Theme.metrics.scaled(4)
        Layout.bottomMargin: Theme.metrics.scaled(2)
        textFormat: Text.PlainText
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1.4 * Theme.metrics.scale
    }

    MacProjectDisclosureBand {
        objectName: "projectPage.milestonesBand"
        Layout.fillWidth: true
        accent: Theme.sectionAccent.upNext
        symbol: "flag.checkered"
        title: "Project Milestones"
        count: card.rowCount
        countNoun: "milestone"
        isExpanded: card.isExpanded
        help: card.isExpanded ? "Hide milestones" : "Show milestones"
        onToggled: card.page.toggleMilestones()
        trailing: MacSectionAddButton {
            objectName: "projectPage.addMilestone"
            visible: card.isExpanded && card.isKnown && !card.composer.isAdding
            help: "Add a milestone"
            onClicked: card.composer.startAdding()
        }
    }
    Item {
        objectName: "projectPage.milestonesContent"
        Layout.fillWidth: true
        implicitHeight: content.implicitHeight + 2 * Theme.metrics.scaled(6)
        visible: card.isExpanded && card.isKnown && (card.rowCount > 0 || card.composer.isAdding)

        Rectangle {
            anchors.fill: parent
            color: Theme.color.withOpacity(Theme.color.subtleFill, 0.25)
        }
        Rectangle {
            width: 3
            height: parent.height
            color: Theme.sectionAccent.upNext.icon
            Accessible.ignored: true
        }
        ColumnLayout {
            id: content
            x: Theme.metrics.scaled(8)
            y: Theme.metrics.scaled(6)
            width: parent.width - 2 * Theme.metrics.scaled(8)
            spacing: 0

            GroupLabel {
                objectName: "projectPage.milestonesUpNext"
                Layout.leftMargin: Theme.metrics.scaled(12)
                text: "Up next"
            }
            MacMilestoneComposerView {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.metrics.scaled(12)
                Layout.rightMargin: Theme.metrics.scaled(12)
                Layout.topMargin: Theme.metrics.scaled(4)
                Layout.bottomMargin: Theme.metrics.scaled(4)
                visible: card.composer.isAdding
                composer: card.composer
            }
            Text {
                objectName: "projectPage.milestonesEmpty"
                Layout.leftMargin: Theme.metrics.scaled(12)
                Layout.topMargin: Theme.metrics.scaled(4)
                Layout.bottomMargin: Theme.metrics.scaled(4)
                visible: card.upNextCount === 0 && !card.composer.isAdding
                text: "Nothing up next. Use the plus to add one."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
            ListView {
                objectName: "projectPage.milestoneList"
                Layout.fillWidth: true
                Layout.preferredHeight: contentHeight
                interactive: false
                reuseItems: true
                model: card.isExpanded && card.isKnown ? card.page.milestoneRows : null
                delegate: MacProjectMilestoneRow {
                    id: milestoneRow
                    width: ListView.view.width
                    page: card.page
                    accent: card.accent
                    // The completed group's label heads its first row; the card's last row has no rule.
                    startsCompletedGroup: milestoneRow.index === card.upNextCount
                    hasRule: milestoneRow.index < card.rowCount - 1
                    onMenuRequested: (item, position) => {
                        card.menuMilestoneId = milestoneRow.milestoneId
                        card.menuTitle = milestoneRow.title
                        rowMenu.toggleTitle = milestoneRow.toggleTitle
                        rowMenu.offersRemovingDueDate = milestoneRow.offersRemovingDueDate
                        rowMenu.openAt(item, position)
                    }
                }
            }
        }
    }

    // Kept inside the window like the task rows' menus: it opens upwards near the bottom edge.
    MacFittedMenu {
        id: rowMenu
        property string toggleTitle
        property bool offersRemovingDueDate: false
        objectName: "projectPage.milestoneMenu"
        MacPlainMenuItem {
            objectName: "projectPage.milestoneMenu.toggle"
            text: rowMenu.toggleTitle
            onTriggered: card.model.toggleMilestoneById(card.menuMilestoneId)
        }
        MacPlainMenuItem {
            objectName: "projectPage.milestoneMenu.rename"
            text: "Rename"
            onTriggered: card.composer.beginRename(card.menuMilestoneId, card.menuTitle)
        }
        MacPlainMenuItem {
            objectName: "projectPage.milestoneMenu.removeDueDate"
            text: "Remove Due Date"
            visible: rowMenu.offersRemovingDueDate
            height: rowMenu.offersRemovingDueDate ? implicitHeight : 0
            onTriggered: card.model.removeMilestoneDueDateById(card.menuMilestoneId)
        }
        MacDividerMenuSeparator {}
        MacPlainMenuItem {
            objectName: "projectPage.milestoneMenu.delete"
            text: "Delete"
            destructive: true
            onTriggered: card.model.deleteMilestoneById(card.menuMilestoneId)
        }
    }
}
