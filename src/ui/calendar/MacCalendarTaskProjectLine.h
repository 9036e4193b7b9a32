#pragma once

#include "models/Project.h"
#include "models/SidebarSection.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The project line of the calendar's task panel: "Personal" for a personal project, else the
// project's parent (its sidebar section, "Projects" or another organisation, as every project
// path names it) before its name.
namespace MacCalendarTaskProjectLine {

// The context pill's title: "Personal", the parent's label, or empty without a parent.
QString contextTitle(const Project &project, const std::optional<QString> &viewerOrganization,
                     const std::optional<QList<SidebarSection>> &sections);
QString accessibilityLabel(const Project &project, const std::optional<QString> &viewerOrganization,
                           const std::optional<QList<SidebarSection>> &sections);

} // namespace MacCalendarTaskProjectLine
