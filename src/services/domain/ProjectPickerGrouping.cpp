/*
 * Builds the picker's groups in three passes. makeProjectPickerGroups splits the input into
 * personal, local and per-organisation lists; makeSectionGroups lays out the local ones by sidebar
 * section; filterProjectPickerGroups narrows the assembled list by the search. Project ids are
 * matched case-insensitively by lowering both sides. Only the final groups are filtered, and the
 * other lists in the result stay whole.
 */
#include "services/domain/ProjectPickerGrouping.h"

#include "services/domain/MembershipRules.h"
#include "services/domain/TextTrimming.h"

#include "platform/foundation/UuidText.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>

namespace {

// Key for matching projects against section entries, which are lowered the same way.
QString lowerId(const Project &project)
{
    return UuidText::lower(project.id);
}

bool localizedContains(const QString &text, const QString &search)
{
    return text.contains(search, Qt::CaseInsensitive);
}

// A personal project is searched under "Personal", not under its own name.
QString pickerDisplayName(const Project &project)
{
    return isPersonalProject(project) ? QStringLiteral("Personal") : project.name;
}

QList<SidebarSection> sortedByPosition(QList<SidebarSection> sections)
{
    // Stable, so sections with equal positions keep their given order.
    std::stable_sort(sections.begin(), sections.end(),
                     [](const SidebarSection &a, const SidebarSection &b) { return a.position < b.position; });
    return sections;
}

ProjectPickerGroup flatGroup(const QList<Project> &ownProjects)
{
    return {QStringLiteral("local-flat"), QStringLiteral("Projects"), ownProjects, ProjectPickerGroup::Kind::section};
}

} // namespace

QList<ProjectPickerGroup> makeSectionGroups(const QList<Project> &ownProjects,
                                            const std::optional<QList<SidebarSection>> &sections,
                                            bool includeEmptySections)
{
    // With no sections there is one flat group, or none when there are no own projects, whatever
    // includeEmptySections says.
    if (!sections || sections->isEmpty()) {
        if (ownProjects.isEmpty())
            return {};
        return {flatGroup(ownProjects)};
    }

    // Ids are unique in practice; with a repeated id the first project wins.
    QHash<QString, Project> ownById;
    for (const Project &project : ownProjects) {
        if (!ownById.contains(lowerId(project)))
            ownById.insert(lowerId(project), project);
    }
    // Any id a section lists marks that project as sectioned, wherever in the sections it appears.
    QSet<QString> sectionedIds;
    for (const SidebarSection &section : *sections) {
        for (const QString &projectId : section.projectIds)
            sectionedIds.insert(projectId.toLower());
    }

    QList<Project> unsectioned;
    // placed holds keys already shown, so a project listed twice, in one or several sections,
    // appears only at the first spot reached in position order.
    QSet<QString> placed;
    for (const Project &project : ownProjects) {
        if (!sectionedIds.contains(lowerId(project))) {
            unsectioned.append(project);
            placed.insert(lowerId(project));
        }
    }

    QList<ProjectPickerGroup> groups;
    bool first = true;
    // Example: with section B at position 2, section A at position 1 and an unsectioned project P,
    // A comes first and opens with P, followed by A's listed projects.
    for (const SidebarSection &section : sortedByPosition(*sections)) {
        QList<Project> projects;
        if (first)
            projects = unsectioned;
        first = false;
        for (const QString &projectId : section.projectIds) {
            const QString key = projectId.toLower();
            const auto found = ownById.constFind(key);
            if (found == ownById.cend() || placed.contains(key))
                continue;
            placed.insert(key);
            projects.append(*found);
        }
        // The first section is kept whenever it gained unsectioned projects, even if it lists none
        // of its own.
        if (!projects.isEmpty() || includeEmptySections)
            groups.append({section.id, section.label, projects, ProjectPickerGroup::Kind::section});
    }
    return groups;
}

QList<ProjectPickerGroup> filterProjectPickerGroups(const QList<ProjectPickerGroup> &groups, const QString &searchText)
{
    // A search that is blank after trimming returns the groups unchanged.
    const QString search = fullyTrimmed(searchText);
    if (search.isEmpty())
        return groups;

    QList<ProjectPickerGroup> filtered;
    for (const ProjectPickerGroup &group : groups) {
        // A label match keeps the whole group, including projects that do not match.
        if (localizedContains(group.label, search)) {
            filtered.append(group);
            continue;
        }
        ProjectPickerGroup narrowed = group;
        narrowed.projects.clear();
        for (const Project &project : group.projects) {
            if (localizedContains(pickerDisplayName(project), search))
                narrowed.projects.append(project);
        }
        if (!narrowed.projects.isEmpty())
            filtered.append(narrowed);
    }
    return filtered;
}

ProjectPickerGrouping makeProjectPickerGroups(const QList<Project> &projects,
                                              const std::optional<QString> &currentOrganizationName,
                                              const std::optional<QList<SidebarSection>> &sections,
                                              const QString &searchText, bool includeEmptySections)
{
    // Without a current organisation, every non-personal project is local; names are trimmed but
    // compared case-sensitively.
    const QString current = fullyTrimmed(currentOrganizationName.value_or(QString()));

    QList<Project> personal;
    ProjectPickerGrouping grouping;
    QHash<QString, qsizetype> externalIndex;
    for (const Project &project : projects) {
        if (isPersonalProject(project)) {
            personal.append(project);
            continue;
        }
        const QString organization = fullyTrimmed(project.organizationName.value_or(QString()));
        if (current.isEmpty() || organization.isEmpty() || organization == current) {
            grouping.localProjects.append(project);
            continue;
        }
        // externalIndex maps a trimmed organisation name to its slot in externalOrganizations, so
        // each organisation gets one group, ordered by first appearance.
        auto index = externalIndex.constFind(organization);
        if (index == externalIndex.cend()) {
            index = externalIndex.insert(organization, grouping.externalOrganizations.size());
            grouping.externalOrganizations.append({organization, {}});
        }
        grouping.externalOrganizations[*index].projects.append(project);
    }

    grouping.sectionGroups = makeSectionGroups(grouping.localProjects, sections, includeEmptySections);

    QList<ProjectPickerGroup> groups;
    if (!personal.isEmpty())
        groups.append(
            {QStringLiteral("personal"), QStringLiteral("Personal"), personal, ProjectPickerGroup::Kind::personal});
    groups += grouping.sectionGroups;
    for (const ExternalProjectOrganizationGroup &external : grouping.externalOrganizations) {
        groups.append({QStringLiteral("external-") + external.organizationName.toLower(), external.organizationName,
                       external.projects, ProjectPickerGroup::Kind::external});
    }
    // Filtering last leaves sectionGroups and the other lists unfiltered.
    grouping.groups = filterProjectPickerGroups(groups, searchText);
    return grouping;
}
