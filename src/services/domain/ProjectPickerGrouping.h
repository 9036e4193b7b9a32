#pragma once

#include "services/domain/ExternalProjectOrganizationGroup.h"
#include "services/domain/ProjectPickerGroup.h"

#include "models/Project.h"
#include "models/SidebarSection.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The grouping every project picker shows: personal projects, then the own organisation's projects
// by sidebar section, then one group per other organisation.
struct ProjectPickerGrouping {
    QList<Project> localProjects; // not personal, of the own organisation or of none
    QList<ExternalProjectOrganizationGroup> externalOrganizations;
    QList<ProjectPickerGroup> sectionGroups; // before search filtering
    QList<ProjectPickerGroup> groups;        // all groups in display order, filtered by the search

    bool operator==(const ProjectPickerGrouping &) const = default;
};

ProjectPickerGrouping makeProjectPickerGroups(const QList<Project> &projects,
                                              const std::optional<QString> &currentOrganizationName,
                                              const std::optional<QList<SidebarSection>> &sections,
                                              const QString &searchText, bool includeEmptySections);

// The own projects arranged by sidebar section (unsectioned ones at the top of the first section),
// or one "local-flat" group when there are no sections.
QList<ProjectPickerGroup> makeSectionGroups(const QList<Project> &ownProjects,
                                            const std::optional<QList<SidebarSection>> &sections,
                                            bool includeEmptySections);

// Keeps whole groups whose label matches the search and, in the others, the matching projects.
QList<ProjectPickerGroup> filterProjectPickerGroups(const QList<ProjectPickerGroup> &groups, const QString &searchText);
