/*
 * Builds the project menu rows for one event and queues the chosen change on the event's write
 * queue. rows takes the view model's projects and sorts them by locale-aware, case-insensitive
 * name. It puts "No project" and a divider first, then a heading and its projects for each group
 * that makeProjectPickerGroups forms. rowMaps turns those rows into maps for QML. moveToProject
 * queues a move, while moveToWorkspace first checks the organisation and the assignees, then
 * either queues taking the event out of its project or returns the message to show.
 */
#include "ui/calendar/MacCalendarProjectItems.h"

#include "services/domain/ProjectPickerGrouping.h"
#include "viewmodels/calendar/TeamCalendarViewModel.h"
#include "viewmodels/calendar/TeamCalendarWriteQueue.h"

#include <QtCore/QVariantMap>

#include <algorithm>
#include <variant>

using namespace Qt::StringLiterals;

MacCalendarProjectItems::MacCalendarProjectItems(TeamCalendarViewModel &viewModel, TeamCalendarWriteQueue &writes,
                                                 std::optional<QList<SidebarSection>> sections, CalendarItem item)
    : m_viewModel(viewModel), m_writes(writes), m_sections(std::move(sections)), m_item(std::move(item))
{
}

QString MacCalendarProjectItems::submenuTitle(const CalendarItem &item)
{
    // Keyed only on whether the event has a project id, not on whether that project still exists.
    return item.projectId ? u"Change Project"_s : u"Add to Project"_s;
}

QList<MacCalendarProjectItems::Row> MacCalendarProjectItems::rows() const
{
    QList<Project> projects = m_viewModel.projectsById().values();
    // A stable sort keeps the projectsById order for names that compare equal once lowered.
    std::stable_sort(projects.begin(), projects.end(), [](const Project &a, const Project &b) {
        return QString::localeAwareCompare(a.name.toLower(), b.name.toLower()) < 0;
    });
    // "No project" is enabled only when the event has a project, so the state it already has is
    // not offered.
    QList<Row> rows{{Row::Kind::noProject, u"No project"_s, m_item.projectId.has_value(), false, std::nullopt},
                    {Row::Kind::divider, QString(), false, false, std::nullopt}};
    const ProjectPickerGrouping grouping =
        makeProjectPickerGroups(projects, m_viewModel.viewerOrganizationName(), m_sections, QString(), false);
    for (const ProjectPickerGroup &group : grouping.groups) {
        rows.append(
            {Row::Kind::heading, group.label, false, group.kind == ProjectPickerGroup::Kind::external, std::nullopt});
        for (const Project &project : group.projects)
            rows.append({Row::Kind::project, project.name, m_item.projectId != project.id, false, project.id});
    }
    return rows;
}

QVariantList MacCalendarProjectItems::rowMaps() const
{
    // Indexed by the Kind value, so this list must keep the enum's order: noProject, divider,
    // heading, project.
    static const QStringList kinds{u"noProject"_s, u"divider"_s, u"heading"_s, u"project"_s};
    QVariantList maps;
    for (const Row &row : rows())
        maps.append(
            QVariantMap{{u"kind"_s, kinds[int(row.kind)]},
                        {u"text"_s, row.text},
                        {u"enabled"_s, row.enabled},
                        {u"isExternal"_s, row.isExternal},
                        {u"projectId"_s, row.projectId ? row.projectId->toString(QUuid::WithoutBraces) : QString()}});
    return maps;
}

void MacCalendarProjectItems::moveToProject(const QUuid &projectId)
{
    // The move is queued against the event's id and not applied here.
    m_writes.enqueue(m_item.id, TeamCalendarWriteQueue::moveToProject(projectId));
}

std::optional<QString> MacCalendarProjectItems::moveToWorkspace()
{
    const std::optional<QString> organization = m_viewModel.viewerOrganizationName();
    const QList<QUuid> incompatible =
        m_viewModel.incompatibleAssigneeIds(m_item.assigneeIds, std::nullopt, organization);
    const auto transition = CalendarItemPatch::workspaceScopeTransition(organization, incompatible);
    // A missing organisation gets its own message; any other failure is reported as a count of
    // blocking assignees, so 2 gives "Remove the 2 people outside your organization first."
    if (const auto *failure = std::get_if<CalendarItemScopeTransitionFailure>(&transition)) {
        if (failure->kind == CalendarItemScopeTransitionFailure::Kind::missingWorkspaceOrganization)
            return u"Your profile has no organization, so this event cannot leave its project."_s;
        return u"Remove the %1 people outside your organization first."_s.arg(failure->blockingAssigneeCount);
    }
    const CalendarItemPatch patch = std::get<CalendarItemPatch>(transition);
    // The patch is checked against the event as it stands when the queue runs it: if the event has
    // no project by then, nothing is written.
    m_writes.enqueue(m_item.id, [patch](const CalendarItem &latest) -> std::optional<CalendarItemPatch> {
        if (!latest.projectId)
            return std::nullopt;
        return patch;
    });
    // Returning nothing means the change was queued, not that it has been written.
    return std::nullopt;
}
