#pragma once

#include "models/Project.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The order of projects for a viewer who may also see other organisations' projects: the
// viewer's own first, then everyone else's, each part by name (localised, case aside). A project
// is another organisation's only when both names are present, its own is not empty, and they
// differ exactly.
bool viewerProjectOrder(const Project &lhs, const Project &rhs, const std::optional<QString> &viewerOrganization);

// `projects` sorted stably by viewerProjectOrder; each name's collation key is made once.
QList<Project> sortedByViewerProjectOrder(QList<Project> projects, const std::optional<QString> &viewerOrganization);
