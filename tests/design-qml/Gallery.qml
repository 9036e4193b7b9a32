import QtQuick
import QtQuick.Layouts
import Zelvor

// Every shared view of the design system on one page, for looking at the kit at a glance in
// each appearance and size. Rendered by design_gallery into the build folder.
Rectangle {
    id: page

    width: 1200
    height: column.implicitHeight + 2 * Theme.metrics.scaled(24)
    color: Theme.color.pageBackground

    component Caption: Text {
        textFormat: Text.PlainText
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        font.letterSpacing: Theme.metrics.tracking(1)
        topPadding: Theme.metrics.scaled(8)
    }

    GridLayout {
        id: column
        x: Theme.metrics.scaled(24)
        y: Theme.metrics.scaled(24)
        width: page.width - 2 * Theme.metrics.scaled(24)
        columns: 2
        columnSpacing: Theme.metrics.scaled(32)
        rowSpacing: Theme.metrics.scaled(6)

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: Theme.metrics.scaled(6)

            Caption { text: "Task group headings, " + Theme.appearancePreference + " " + Theme.interfaceScale }
            MacTaskGroupHeading { Layout.fillWidth: true; symbol: "sun.max.fill"; title: "Today"; count: 1; tone: "amber" }
            MacTaskGroupHeading { Layout.fillWidth: true; symbol: "calendar"; title: "Tomorrow"; count: 12; tone: "sky" }
            MacTaskGroupHeading { Layout.fillWidth: true; symbol: "checkmark.circle.fill"; title: "Completed this week, with a title that is far too long to fit on one line of this heading"; count: 1000; tone: "emerald" }

            Caption { text: "Project section headings" }
            MacProjectSectionHeading { Layout.fillWidth: true; title: "Design"; count: 3; itemNoun: "task" }
            MacProjectSectionHeading { Layout.fillWidth: true; title: "Orbit Labs"; count: 0; isExternal: true }

            Caption { text: "Pills and icons" }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(8)
                MacProjectContextPill { title: "Design" }
                MacProjectContextPill { title: "A very long section name that is cut at its end" }
                MacProjectIdentityPill { projectName: "Apollo"; projectIcon: "rocket"; projectColor: "violet" }
                MacProjectIdentityPill { projectName: "Garden"; projectIcon: "🌱"; projectColor: "#22C55E" }
                MacProjectIdentityPill { projectName: "No icon"; projectColor: "bg-red-500" }
                PipelineRouteIcon { size: Theme.metrics.scaled(16); lineWidth: Theme.metrics.scaled(1.5); color: Theme.color.textPrimary }
                ProjectIconGlyph { icon: "7"; size: Theme.metrics.scaled(14) }
                ProjectIconGlyph { icon: "hard-hat"; size: Theme.metrics.scaled(14); tint: Theme.color.warning }
            }

            Caption { text: "Project title bars" }
            MacProjectTitleBar { Layout.fillWidth: true; projectName: "Apollo"; projectIcon: "rocket"; projectColor: "violet"; count: 3; parentLabel: "Design"; parentKind: "section"; openable: true }
            MacProjectTitleBar { Layout.fillWidth: true; projectName: "garden"; projectIcon: "🌱"; projectColor: "#22C55E"; count: 1 }
            MacProjectTitleBar { Layout.fillWidth: true; projectName: "Orbit client"; projectColor: "sky"; count: 2; itemNoun: "tracker"; parentLabel: "Orbit"; parentKind: "externalOrganization"; openable: true }

            Caption { text: "Section bands" }
            MacSectionBand { Layout.fillWidth: true; accent: Theme.sectionAccent.updates; symbol: "waveform.path.ecg"; title: "Updates"; count: 4; trailing: MacSectionAddButton { help: "Add update" } }
            MacSectionBand { Layout.fillWidth: true; accent: Theme.sectionAccent.notes; symbol: "note.text"; title: "Notes"; prominent: true; count: 2; isExpanded: true }
            MacSectionBand { Layout.fillWidth: true; accent: Theme.sectionAccent.neutral; symbol: "checkmark.circle"; title: "Completed"; prominent: true; count: 12; isExpanded: false }
            MacProjectDisclosureBand { Layout.fillWidth: true; accent: Theme.sectionAccent.trackers; symbol: "chart.bar.fill"; title: "Trackers"; count: 3; countNoun: "tracker"; isExpanded: true; help: "Hide trackers"; trailing: MacSectionAddButton { help: "Add tracker" } }

            Caption { text: "Row buttons" }
            Row {
                spacing: Theme.metrics.scaled(8)
                MacRowIconButton { symbol: "star.fill"; help: "Important"; isOn: true; tint: Theme.color.warning }
                MacRowIconButton { symbol: "flag"; help: "Flag" }
                MacSectionAddButton { help: "Add" }
                MacDestructiveIconButton { help: "Remove Mia"; confirmTitle: "Remove Mia?"; confirmMessage: "Mia loses access."; confirmVerb: "Remove" }
                MacDestructiveIconButton { help: "Removing"; isBusy: true }
                MacDestructiveButton { title: "Sign Out"; confirmTitle: "Sign out?"; confirmMessage: "You can sign in again."; confirmVerb: "Sign Out" }
                MacDestructiveButton { title: "Delete Account"; prominent: true; isBusy: true }
            }

            Caption { text: "People" }
            Row {
                spacing: Theme.metrics.scaled(8)
                MacAvatarBadge { name: "Mia Chen"; size: Theme.metrics.scaled(28) }
                MacAvatarBadge { email: "sam.lee@example.com"; size: Theme.metrics.scaled(28) }
                MacAvatarBadge { name: "王 小明"; size: Theme.metrics.scaled(28) }
                MacAvatarBadge { size: Theme.metrics.scaled(40) }
                MacRemoteAvatar { initial: "O"; size: Theme.metrics.scaled(28); tint: Theme.color.projectTint("violet") }
                MacRemoteAvatar { initial: "AB"; urlString: "file:///etc/passwd"; size: Theme.metrics.scaled(28); tint: Theme.color.success }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: Theme.metrics.scaled(6)

            Caption { text: "Authoring and inline editor" }
            MacAuthoringFieldSurface {
                Layout.fillWidth: true
                isFocused: true
                Text { text: "Focused authoring surface"; color: Theme.color.textPrimary; font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel }
            }
            MacInlineTitleEditor { Layout.fillWidth: true; title: "Rename the launch checklist so that its title wraps onto a second line" }

            Caption { text: "Toasts" }
            MacStatusToast { Layout.fillWidth: true; message: "Saved." }
            MacStatusToast { Layout.fillWidth: true; message: "Could not move the task. Check your connection and try again; nothing was changed on the server."; isError: true }

            Caption { text: "Message state" }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: state.implicitHeight
                color: Theme.color.surface
                border.width: 1
                border.color: Theme.color.border
                MacMessageState {
                    id: state
                    anchors.fill: parent
                    title: "Could not load Activity"
                    message: "The server did not answer in time. Check your connection, then try again."
                    actionTitle: "Try Again"
                    hasAction: true
                }
            }

            Caption { text: "Settings kit" }
            MacSettingsGroup {
                Layout.fillWidth: true
                label: "Notifications"
                detail: "Choose what reaches you, and where."
                MacSettingsCard {
                    MacSettingsRow { symbol: "bubble.left"; title: "Comments"; detail: "When someone comments on your tasks or mentions you."; tint: Theme.color.accent; trailing: MacSettingsPill { text: "On"; tint: Theme.color.success } }
                    MacSettingsDivider { inset: Theme.metrics.scaled(56) }
                    MacSettingsRow { symbol: "person.badge.plus"; title: "Assignments"; detail: "When a task is assigned to you."; tint: Theme.color.warning; trailing: MacSettingsPill { text: "Pending"; tint: Theme.color.warning } }
                    MacSettingsDivider { inset: Theme.metrics.scaled(56) }
                    MacSettingsEmptyRow { text: "No external collaborators yet." }
                }
                MacSettingsCard {
                    padded: true
                    MacSettingsField { label: "Display name"; placeholder: "Your name"; text: "Mia Chen"; help: "Shown to your team." }
                    Row {
                        spacing: Theme.metrics.scaled(12)
                        MacSettingsStat { value: "12"; label: "Members" }
                        MacSettingsStat { value: "3"; label: "Pending invites" }
                    }
                    MacSettingsStatusLine { status: ({ id: "1", text: "Profile saved.", isError: false }) }
                    MacSettingsStatusLine { status: ({ id: "2", text: "Could not save your profile.", isError: true }) }
                }
            }
        }
    }
}
