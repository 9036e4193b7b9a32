#pragma once

#include "models/Project.h"

#include <QtCore/QList>
#include <QtCore/QString>

// One heading of the sidebar's project list with its projects in display order: a sidebar
// section ("local-flat" when the organisation has none) or another organisation's projects.
struct ProjectsGroup {
    QString id;
    QString label;
    QList<Project> projects;
    bool isExternal = false;

    bool containsProject(const QUuid &projectId) const;

    friend bool operator==(const ProjectsGroup &, const ProjectsGroup &) = default;
};
