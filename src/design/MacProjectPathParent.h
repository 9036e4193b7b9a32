#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

struct Project;
struct SidebarSection;

// The parent of a project in a project path: a sidebar section, the projects list, an external
// organisation or the personal bucket.
struct MacProjectPathParent {
    enum class Kind { section, projects, externalOrganization, personal };

    QString label;
    Kind kind = Kind::section;

    // How assistive technology names the parent ("Section Design", "External organization Orbit").
    QString descriptiveLabel() const;
    // The kind as the views name it: "section", "projects", "externalOrganization" or "personal".
    QString kindName() const;

    friend bool operator==(const MacProjectPathParent &, const MacProjectPathParent &) = default;
};

// The parent a project's path shows, from the viewer's organisation (absent: the first section's)
// and the sidebar's sections in their given order; none for a personal project, and none for a
// project of some organisation when the viewer's own is unknown. The project header and the
// calendar's project pills show it.
std::optional<MacProjectPathParent> projectPathParent(const Project &project,
                                                      const std::optional<QString> &viewerOrganizationName,
                                                      const std::optional<QList<SidebarSection>> &sections);

// The same parent as the project pickers group the project: a project no section lists stands in
// the first section, and another organisation's project is external only when the viewer's own
// organisation is named.
std::optional<MacProjectPathParent> pickerGroupPathParent(const Project &project,
                                                          const std::optional<QString> &viewerOrganizationName,
                                                          const std::optional<QList<SidebarSection>> &sections);
