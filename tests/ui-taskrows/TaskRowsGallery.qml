import QtQuick
import QtQuick.Layouts
import Zelvor

// The task rows in their cards, the row controls, the bulk bar and the bulk assign popover on one
// page, for looking at them at a glance in each appearance and size. Rendered by taskrows_gallery.
Rectangle {
    id: page

    function day(offset) { return new Date(Date.now() + offset * 24 * 3600 * 1000).toISOString() }
    function person(n, name, organization) {
        return { id: "00000000-0000-0000-0000-00000000000" + n, name: name, organization_name: organization }
    }
    function task(n, title, fields) {
        return Object.assign({ id: "00000000-0000-0000-0000-00000000010" + n, title: title,
                               project_id: "00000000-0000-0000-0000-000000000900",
                               created_at: "2026-01-02T03:04:05.000000+00:00" }, fields || {})
    }
    readonly property var website: ({ id: "00000000-0000-0000-0000-000000000900", name: "Website relaunch",
                                      color: "bg-violet-500", icon: "🚀",
                                      created_at: "2026-01-02T03:04:05.000000+00:00" })

    width: 1500
    height: column.implicitHeight + 2 * Theme.metrics.scaled(24)
    color: Theme.color.pageBackground

    component Caption: Text {
        textFormat: Text.PlainText
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        topPadding: Theme.metrics.scaled(8)
    }

    MacAssigneeRosterModel {
        id: rosterModel
        Component.onCompleted: showPeople(
            { team: [page.person(1, "Ada Lovelace"), page.person(2, "Bo Chen"), page.person(3, "Cy Park")],
              external: [page.person(4, "Dana Ruiz", "Orbit Labs")] },
            [[page.person(1).id, page.person(2).id], [page.person(1).id], [page.person(1).id, page.person(1).id]])
    }

    ColumnLayout {
        id: column
        x: Theme.metrics.scaled(24)
        y: Theme.metrics.scaled(24)
        width: page.width - 2 * Theme.metrics.scaled(24)
        spacing: Theme.metrics.scaled(6)

        Caption { text: "Task rows, " + Theme.appearancePreference + " " + Theme.interfaceScale }
        MacTaskCard {
            Layout.fillWidth: true
            accent: Theme.color.projectTint("bg-violet-500")
            header: Component {
                MacTaskListRow {
                    task: page.task(1, "Draft the launch announcement",
                                    { due_date: page.day(-1), notes: "Ask legal", is_priority: true,
                                      subtasks: '[{"text":"a","done":true},{"text":"b","done":false},{"text":"c","done":false}]' })
                    meta: ({ assignees: [page.person(1, "Ada Lovelace"), page.person(2, "Bo Chen"),
                                         page.person(3, "Cy Park"), page.person(4, "Dana Ruiz")],
                             statusUpdateCount: 3, project: page.website })
                    showsProject: true
                    projectParent: ({ label: "Marketing", kind: "section" })
                    isInPipeline: true
                    latestUpdatePreview: ({ update: { id: "00000000-0000-0000-0000-000000000201",
                                                      user_id: "00000000-0000-0000-0000-000000000001",
                                                      status: "in_progress", message: "First draft is in the doc." },
                                            author: page.person(1, "Ada Lovelace") })
                }
            }
        }
        MacTaskCard {
            Layout.fillWidth: true
            isExpanded: true
            accent: Theme.color.projectTint("bg-violet-500")
            header: Component {
                MacTaskListRow {
                    task: page.task(2, "Book the venue", { due_date: page.day(1), recurrence_frequency: "weekly" })
                    isExpanded: true
                }
            }
            detail: Component { Item { implicitHeight: Theme.metrics.scaled(40) } }
        }
        MacTaskCard {
            Layout.fillWidth: true
            accent: Theme.color.projectTint("bg-violet-500")
            header: Component {
                MacTaskListRow {
                    task: page.task(3, "Send the invoices", { is_completed: true })
                    meta: ({ completionActor: { id: "00000000-0000-0000-0000-000000000002", name: "Bo Chen" } })
                }
            }
        }
        MacTaskCard {
            Layout.fillWidth: true
            isSelected: true
            accent: Theme.color.projectTint("bg-violet-500")
            header: Component {
                MacTaskListRow {
                    width: 520
                    task: page.task(4, "Pick the photos for the landing page, with a title long enough to wrap")
                    meta: ({ statusUpdateCount: 1, project: page.website,
                             assignees: [page.person(3, "Cy Park")] })
                    selectionMode: true
                    isPicked: true
                    showsProject: true
                    metaPlacement: "bottom"
                }
            }
        }

        Caption { text: "Bulk action bar and assign popover" }
        RowLayout {
            spacing: Theme.metrics.scaled(24)
            MacBulkActionBar { Layout.alignment: Qt.AlignTop; count: 3 }
            MacBulkActionBar { Layout.alignment: Qt.AlignTop; count: 0; allowsAssignment: false }
            Rectangle {
                implicitWidth: popover.width
                implicitHeight: popover.implicitHeight
                color: Theme.color.popoverBackground
                border.width: 1
                border.color: Theme.color.border
                radius: Theme.metrics.scaled(10)
                MacBulkAssignPopover { id: popover; roster: rosterModel }
            }
        }
        Caption { text: "Task menu: a project group heading of an external organisation" }
        Rectangle {
            implicitWidth: heading.implicitWidth + 2 * Theme.metrics.scaled(12)
            implicitHeight: heading.implicitHeight + 2 * Theme.metrics.scaled(8)
            color: Theme.color.popoverBackground
            border.width: 1
            border.color: Theme.color.border
            radius: Theme.metrics.scaled(6)
            Row {
                id: heading
                anchors.centerIn: parent
                spacing: Theme.metrics.scaled(4)
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Northwind Press"
                    color: Theme.color.textSecondary
                    font.weight: Font.DemiBold
                }
                MacTintedPill { anchors.verticalCenter: parent.verticalCenter; text: "EXT" }
            }
        }
    }
}
