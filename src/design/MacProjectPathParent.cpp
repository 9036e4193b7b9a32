/*
 * Names a project's path parent and its kind. projectPathParent resolves the viewer's organisation
 * and gives an external organisation when both names are present and differ. Otherwise it gives
 * the first section listing the project by id, and failing that the "Projects" list.
 * pickerGroupPathParent instead groups the single project the way the pickers do and maps the
 * first group.
 */
#include "design/MacProjectPathParent.h"

#include "models/Project.h"
#include "models/SidebarSection.h"
#include "platform/foundation/UuidText.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/ProjectPickerGrouping.h"
#include "services/domain/TextTrimming.h"

QString MacProjectPathParent::descriptiveLabel() const
{
    switch (kind) {
    case Kind::section:
        return QStringLiteral("Section ") + label;
    case Kind::externalOrganization:
        return QStringLiteral("External organization ") + label;
    case Kind::projects:
    case Kind::personal:
        break;
    }
    // The projects and personal kinds use the label unchanged.
    return label;
}

QString MacProjectPathParent::kindName() const
{
    switch (kind) {
    case Kind::section:
        return QStringLiteral("section");
    case Kind::projects:
        return QStringLiteral("projects");
    case Kind::externalOrganization:
        return QStringLiteral("externalOrganization");
    case Kind::personal:
        break;
    }
    return QStringLiteral("personal");
}

std::optional<MacProjectPathParent> projectPathParent(const Project &project,
                                                      const std::optional<QString> &viewerOrganizationName,
                                                      const std::optional<QList<SidebarSection>> &sections)
{
    using Kind = MacProjectPathParent::Kind;
    if (isPersonalProject(project))
        return std::nullopt;
    // Only an absent name falls back to the sections' organisation; a present empty one stays empty.
    QString viewer;
    if (viewerOrganizationName)
        viewer = *viewerOrganizationName;
    else if (sections && !sections->isEmpty())
        viewer = sections->first().organizationName;
    // Both names pass through fullyTrimmed before they are compared, and an empty name on either
    // side never makes the project external.
    viewer = fullyTrimmed(viewer);
    const QString own = fullyTrimmed(project.organizationName.value_or(QString()));
    if (!viewer.isEmpty() && !own.isEmpty() && viewer != own)
        return MacProjectPathParent{own, Kind::externalOrganization};
    if (sections) {
        // Ids are compared as lower-case text, the project's own id against each listed id, and
        // sections are searched in their given order, so the first match wins.
        const QString key = UuidText::lower(project.id);
        for (const SidebarSection &section : *sections) {
            for (const QString &listed : section.projectIds) {
                if (listed.toLower() == key)
                    return MacProjectPathParent{section.label, Kind::section};
            }
        }
    }
    // A project that names an organisation while the viewer's organisation is unknown gets no
    // parent rather than "Projects".
    if (viewer.isEmpty() && !own.isEmpty())
        return std::nullopt;
    return MacProjectPathParent{QStringLiteral("Projects"), Kind::projects};
}

std::optional<MacProjectPathParent> pickerGroupPathParent(const Project &project,
                                                          const std::optional<QString> &viewerOrganizationName,
                                                          const std::optional<QList<SidebarSection>> &sections)
{
    using Kind = MacProjectPathParent::Kind;
    // Grouping a list that holds only this project puts its group first; an empty result means no
    // parent.
    const QList<ProjectPickerGroup> groups =
        makeProjectPickerGroups({project}, viewerOrganizationName, sections, QString(), false).groups;
    if (groups.isEmpty())
        return std::nullopt;
    const ProjectPickerGroup &group = groups.first();
    switch (group.kind) {
    case ProjectPickerGroup::Kind::personal:
        return std::nullopt;
    case ProjectPickerGroup::Kind::external:
        return MacProjectPathParent{group.label, Kind::externalOrganization};
    case ProjectPickerGroup::Kind::section:
        break;
    }
    // A group with the id "local-flat" maps to the projects kind, and every other section group
    // keeps its label as a section.
    return MacProjectPathParent{group.label, group.id == QStringLiteral("local-flat") ? Kind::projects : Kind::section};
}
