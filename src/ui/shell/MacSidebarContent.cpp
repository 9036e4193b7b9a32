/*
 * Builds the sidebar's flat row list in one pass over Inputs, with one helper per row kind filling
 * a MacSidebarRow. Counts arrive precomputed in Inputs and are looked up per surface or project,
 * with 0 when absent. Section headers sum their projects' counts through
 * MacSidebarCounts::groupTotal.
 */
#include "ui/shell/MacSidebarContent.h"

#include "ui/shell/MacSidebarCounts.h"
#include "ui/shell/MacSidebarPhrases.h"

namespace MacSidebarContent {

namespace {

MacSidebarRow fixedRow(MacSidebarRow::Kind kind, const QString &rowId, const QString &title)
{
    // Sets only kind, id and title; every other field keeps its default.
    MacSidebarRow row;
    row.kind = kind;
    row.rowId = rowId;
    row.title = title;
    return row;
}

MacSidebarRow surfaceRow(const MacSurface &surface, int count)
{
    // The surface id serves as both row id and surfaceId, and the count becomes the badge.
    MacSidebarRow row = fixedRow(MacSidebarRow::Kind::surface, surface.id(), surface.title());
    row.surfaceId = surface.id();
    row.symbol = surface.symbolName();
    row.hasRouteIcon = surface.hasRouteIcon();
    row.badge = count;
    row.accessibilityLabel = surface.title();
    return row;
}

MacSidebarRow sectionRow(const MacSidebarProjects::Group &group, int open, int overdue, bool isExpanded)
{
    using namespace MacSidebarPhrases;
    // The header's id comes from sectionRowId, so the header can be found again from the group id
    // alone; the phrases give its state to the tooltip and accessibility.
    MacSidebarRow row = fixedRow(MacSidebarRow::Kind::sectionHeader, sectionRowId(group.id), group.label);
    row.groupId = group.id;
    row.isExternal = group.isExternal;
    row.isExpanded = isExpanded;
    row.openCount = open;
    row.overdueCount = overdue;
    row.help = sectionHeaderHelp(group.label, group.isExternal, overdue, open, isExpanded);
    row.accessibilityLabel = sectionAccessibilityLabel(group.label, group.isExternal);
    row.accessibilityValue = sectionAccessibilityValue(isExpanded, overdue, open);
    row.accessibilityHint = sectionAccessibilityHint(isExpanded);
    row.overdueHelp = overduePhrase(overdue);
    return row;
}

MacSidebarRow projectRow(const Project &project, const QString &groupId, int active, int overdue)
{
    const QString surfaceId = MacSurface::project(project.id).id();
    // The row id joins the project's surface id and its group id with '@', so it also names the
    // group the row sits under, while surfaceId keeps the bare surface id.
    MacSidebarRow row = fixedRow(MacSidebarRow::Kind::project, surfaceId + QLatin1Char('@') + groupId, project.name);
    row.surfaceId = surfaceId;
    row.groupId = groupId;
    // The active count serves as both the badge and the open count.
    row.badge = active;
    row.openCount = active;
    row.overdueCount = overdue;
    row.help = project.name;
    row.accessibilityLabel = project.name;
    row.accessibilityValue = MacSidebarPhrases::rowAccessibilityValue(active, overdue);
    row.overdueHelp = MacSidebarPhrases::overduePhrase(overdue);
    // A missing icon or color becomes an empty string.
    row.projectIcon = project.icon.value_or(QString());
    row.projectColor = project.color.value_or(QString());
    return row;
}

} // namespace

QString sectionRowId(const QString &groupId)
{
    return QStringLiteral("section:") + groupId;
}

QList<MacSidebarRow> rows(const Inputs &inputs)
{
    QList<MacSidebarRow> rows{
        fixedRow(MacSidebarRow::Kind::accountHeader, QStringLiteral("account"), QString()),
        fixedRow(MacSidebarRow::Kind::workspaceLabel, QStringLiteral("workspace"), QStringLiteral("Workspace")),
    };
    for (const MacSurface &surface :
         MacSurface::visibleSurfaces(inputs.checkInsEnabled, inputs.smartFilterVisibility)) {
        // Activity and Notifications are left out here even when they are visible.
        if (surface.kind() == MacSurface::Kind::activity || surface.kind() == MacSurface::Kind::notifications)
            continue;
        rows.append(surfaceRow(surface, inputs.surfaceCounts.value(surface, 0)));
    }
    // Signed out, the list ends after the surfaces.
    if (!inputs.isSignedIn)
        return rows;
    for (const MacSidebarProjects::Group &group : inputs.groups) {
        // A group absent from collapsedSections is expanded.
        const bool isExpanded = !inputs.collapsedSections.contains(group.id);
        // A header's totals cover all of its projects even when it is collapsed; projects with 3
        // and 2 active tasks and 1 and 0 overdue give a header with 5 open and 1 overdue.
        rows.append(sectionRow(group, MacSidebarCounts::groupTotal(group.projects, inputs.activeTaskCounts),
                               MacSidebarCounts::groupTotal(group.projects, inputs.projectOverdueCounts), isExpanded));
        if (!isExpanded)
            continue;
        for (const Project &project : group.projects) {
            rows.append(projectRow(project, group.id, inputs.activeTaskCounts.value(project.id, 0),
                                   inputs.projectOverdueCounts.value(project.id, 0)));
        }
    }
    return rows;
}

} // namespace MacSidebarContent
