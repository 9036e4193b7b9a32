#pragma once

#include "models/Project.h"

#include <QtCore/QCollator>
#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <optional>

// Projects as a viewer of one organisation sees them in pickers and lists: their own
// organisation's projects first, then everyone else's, each group by name (case-insensitive, in
// the locale's collation). A project counts as another organisation's only when the viewer has
// an organisation and the project names a different, non-empty one; the names compare exactly.

// True when `lhs` comes before `rhs`. `collator` is case-insensitive.
bool viewerProjectOrder(const Project &lhs, const Project &rhs, const std::optional<QString> &viewerOrganization,
                        const QCollator &collator);

// Sorts stably (equal projects keep their order), computing each name's collation key once.
void sortByViewerProjectOrder(QList<Project> &projects, const std::optional<QString> &viewerOrganization,
                              const QLocale &locale);

// Whether the project belongs to an organisation other than the viewer's.
bool isOutsideViewerOrganization(const Project &project, const std::optional<QString> &viewerOrganization);
