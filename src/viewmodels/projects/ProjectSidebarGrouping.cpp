/*
 * Sorts the listed team projects into the viewer's own organisation and others, then builds the
 * sidebar groups for each side. `split` runs first, and its local and external halves feed the
 * group builders. Each group's trailing flag is true for external groups and false for local ones.
 */
#include "viewmodels/projects/ProjectSidebarGrouping.h"

#include "services/domain/MembershipRules.h"
#include "services/domain/ProjectPickerGrouping.h"

#include <QtCore/QCollator>

#include <algorithm>

namespace ProjectSidebarGrouping {

bool isListed(const Project &project)
{
    // An archive mark that is absent counts as not archived.
    return !project.isArchived.value_or(false) && isTeamProject(project);
}

Split split(const QList<Project> &projects, const std::optional<QString> &viewerOrganization)
{
    Split result;
    for (const Project &project : projects) {
        if (!isListed(project))
            continue;
        // Names are compared exactly, so "Acme" and "acme" are different organisations. A project
        // without an organisation name is always local, even when the viewer has one.
        const bool local =
            !viewerOrganization || !project.organizationName || *project.organizationName == *viewerOrganization;
        (local ? result.local : result.external).append(project);
    }
    return result;
}

QList<ProjectsGroup> externalGroups(const QList<Project> &externalProjects)
{
    QStringList keys;
    QHash<QString, QList<Project>> byKey;
    QList<Project> blank;
    for (const Project &project : externalProjects) {
        // A missing name, an empty name and a name of only spaces all go to the blank group. "
        // Acme " and "Acme" share the key "Acme".
        const QString key = project.organizationName.value_or(QString()).trimmed();
        if (key.isEmpty()) {
            blank.append(project);
            continue;
        }
        // `keys` holds each name once, in first-seen order. The stable sort keeps that order among
        // names the collator ranks equal, such as "Acme" and "ACME".
        if (!byKey.contains(key))
            keys.append(key);
        byKey[key].append(project);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(keys.begin(), keys.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });

    QList<ProjectsGroup> groups;
    for (const QString &key : keys)
        groups.append({QStringLiteral("external-") + key.toLower(), key, byKey.value(key), true});
    if (!blank.isEmpty())
        groups.append({unknownOrganizationGroupId, unknownOrganizationGroupLabel, blank, true});
    return groups;
}

QList<ProjectsGroup> localSectionGroups(const QList<Project> &localProjects, const QList<SidebarSection> &sections,
                                        bool showsEmptySections)
{
    // The picker's grouping of the own organisation's projects is the sidebar's.
    QList<ProjectsGroup> groups;
    for (const ProjectPickerGroup &group : makeSectionGroups(localProjects, sections, showsEmptySections))
        groups.append({group.id, group.label, group.projects, false});
    return groups;
}

QList<ProjectsGroup> flatGroups(const QList<Project> &localProjects)
{
    // Without local projects there is no group at all, rather than an empty one.
    if (localProjects.isEmpty())
        return {};
    return {{flatGroupId, flatGroupLabel, localProjects, false}};
}

} // namespace ProjectSidebarGrouping
