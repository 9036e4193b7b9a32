#pragma once

#include "viewmodels/projects/ProjectsGroup.h"
#include "viewmodels/projects/ProjectsSidebarRow.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QUuid>

// The sidebar's list lines for its groups: each group's heading followed by its projects with
// their open and overdue task counts (none counted: zero).
namespace ProjectsSidebarRows {

QList<ProjectsSidebarRow> build(const QList<ProjectsGroup> &groups, const QHash<QUuid, int> &activeCounts,
                                const QHash<QUuid, int> &overdueCounts);

} // namespace ProjectsSidebarRows
