#pragma once

#include "viewmodels/projects/ProjectsGroup.h"

#include "models/Project.h"
#include "models/SidebarSection.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// How the sidebar arranges projects: the listed team projects split into the viewer's own
// (local) and other organisations' (external), the local ones by sidebar section and the
// external ones by organisation.
namespace ProjectSidebarGrouping {

inline const QString flatGroupId = QStringLiteral("local-flat");
inline const QString flatGroupLabel = QStringLiteral("Projects");
inline const QString unknownOrganizationGroupId = QStringLiteral("external-unknown");
inline const QString unknownOrganizationGroupLabel = QStringLiteral("Shared with you");

// Not archived, not personal and not named as a personal bucket.
bool isListed(const Project &project);

struct Split {
    QList<Project> local;
    QList<Project> external;
};

// The listed projects, in input order: local when the viewer has no organisation, the project
// has none, or both names are equal as written; external otherwise.
Split split(const QList<Project> &projects, const std::optional<QString> &viewerOrganization);

// One group per other organisation (trimmed name, case-insensitive locale order), then the
// projects with a blank organisation name under "Shared with you".
QList<ProjectsGroup> externalGroups(const QList<Project> &externalProjects);

// The local projects by section (position order), or one flat group when there are no sections.
QList<ProjectsGroup> localSectionGroups(const QList<Project> &localProjects, const QList<SidebarSection> &sections,
                                        bool showsEmptySections);

// The flat group of all local projects, or none without local projects.
QList<ProjectsGroup> flatGroups(const QList<Project> &localProjects);

} // namespace ProjectSidebarGrouping
