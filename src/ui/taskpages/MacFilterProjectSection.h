#pragma once

#include "design/MacProjectPathParent.h"
#include "models/Project.h"
#include "models/SidebarSection.h"
#include "services/domain/ProjectPickerGroup.h"
#include "services/domain/ProjectPickerGrouping.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// A heading of a filter page: one project picker group with the page's project groups in it, in
// the picker's project order, and the number of items under it. Generic over the page's group.
template <typename Entry>
struct MacFilterProjectSection {
    QString id;
    QString label;
    QList<Entry> entries;
    int itemCount = 0;
    bool isExternal = false;
    ProjectPickerGroup::Kind kind = ProjectPickerGroup::Kind::section;

    friend bool operator==(const MacFilterProjectSection &, const MacFilterProjectSection &) = default;
};

// Arranges a page's project groups like the project pickers: personal projects, the sidebar
// sections (or one flat "Projects" group), then each other organisation. The first group of a
// project wins; a picker group without any of the page's projects gives no section.
template <typename Entry, typename ProjectOf, typename CountOf>
QList<MacFilterProjectSection<Entry>>
makeFilterProjectSections(const QList<Entry> &groups, const std::optional<QString> &organizationName,
                          const std::optional<QList<SidebarSection>> &sidebarSections, ProjectOf projectOf,
                          CountOf countOf)
{
    QHash<QUuid, qsizetype> groupIndexByProject;
    QList<Project> projects;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const Project &project = projectOf(groups[i]);
        if (groupIndexByProject.contains(project.id))
            continue;
        groupIndexByProject.insert(project.id, i);
        projects.append(project);
    }
    const ProjectPickerGrouping picker =
        makeProjectPickerGroups(projects, organizationName, sidebarSections, QString(), false);

    QList<MacFilterProjectSection<Entry>> sections;
    for (const ProjectPickerGroup &pickerGroup : picker.groups) {
        MacFilterProjectSection<Entry> section;
        for (const Project &project : pickerGroup.projects) {
            const auto found = groupIndexByProject.constFind(project.id);
            if (found == groupIndexByProject.cend())
                continue;
            section.entries.append(groups[*found]);
            section.itemCount += countOf(groups[*found]);
        }
        if (section.entries.isEmpty())
            continue;
        section.id = pickerGroup.id;
        section.label = pickerGroup.label;
        section.kind = pickerGroup.kind;
        section.isExternal = pickerGroup.kind == ProjectPickerGroup::Kind::external;
        sections.append(std::move(section));
    }
    return sections;
}

// The parent a project title bar names under the section: the personal bucket, an external
// organisation, the flat projects list ("local-flat") or a sidebar section.
template <typename Entry>
MacProjectPathParent filterSectionParent(const MacFilterProjectSection<Entry> &section)
{
    using Kind = MacProjectPathParent::Kind;
    switch (section.kind) {
    case ProjectPickerGroup::Kind::personal:
        return {section.label, Kind::personal};
    case ProjectPickerGroup::Kind::external:
        return {section.label, Kind::externalOrganization};
    case ProjectPickerGroup::Kind::section:
        break;
    }
    return {section.label, section.id == QStringLiteral("local-flat") ? Kind::projects : Kind::section};
}
