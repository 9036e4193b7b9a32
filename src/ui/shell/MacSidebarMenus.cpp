/*
 * Builds the context menus for a project row and for a section header from the current state of
 * the projects object. Each entry is included according to checks on that object. External groups
 * get only Add Task or no menu at all, Move to needs an editable section and at least two
 * sections, and the move and delete entries follow canMoveSection and canDeleteSection. Entries
 * carry an action rather than a callback, and a section id travels in the argument where the
 * action needs one.
 */
#include "ui/shell/MacSidebarMenus.h"

#include "ui/shell/MacProjectLink.h"

namespace MacSidebarMenus {

namespace {

using Item = MacSidebarMenuItem;
using Action = MacSidebarMenuItem::Action;

Item destructive(Item item)
{
    item.isDestructive = true;
    return item;
}

// There is no submenu when the group is not an editable section or fewer than two sections exist.
// With sections A, B and C and the group B, the children are A and C.
std::optional<Item> moveToSubmenu(const MacSidebarProjects::Group &group, const MacSidebarProjects &projects)
{
    const QList<SidebarSection> sections = projects.sections();
    if (!projects.editableSection(group.id, group.isExternal) || sections.size() < 2)
        return std::nullopt;
    Item submenu;
    submenu.kind = Item::Kind::submenu;
    submenu.title = QStringLiteral("Move to");
    submenu.symbol = QStringLiteral("arrow.right");
    for (const SidebarSection &section : sections) {
        if (section.id != group.id)
            submenu.children.append(
                Item::button(section.label.toUpper(), QString(), Action::moveProjectToSection, section.id));
    }
    return submenu;
}

} // namespace

QList<MacSidebarMenuItem> projectMenu(const Project &project, const MacSidebarProjects::Group &group,
                                      const MacSidebarProjects &projects)
{
    QList<Item> items{Item::button(QStringLiteral("Add Task"), QStringLiteral("plus"), Action::addTask)};
    // External groups get only Add Task: no rename, link, move, archive or delete.
    if (group.isExternal)
        return items;
    items.append(Item::divider());
    items.append(Item::button(QStringLiteral("Rename Project"), QStringLiteral("pencil"), Action::renameProject));
    // Copy Link is offered only when the name gives a non-empty slug.
    if (!MacProjectLink::slug(project.name).isEmpty())
        items.append(Item::button(QStringLiteral("Copy Link"), QStringLiteral("link"), Action::copyLink));
    if (std::optional<Item> moveTo = moveToSubmenu(group, projects)) {
        items.append(Item::divider());
        items.append(*moveTo);
    }
    items.append(Item::divider());
    items.append(Item::button(QStringLiteral("Archive Project"), QStringLiteral("archivebox"), Action::archiveProject));
    items.append(
        destructive(Item::button(QStringLiteral("Delete Project"), QStringLiteral("trash"), Action::deleteProject)));
    return items;
}

QList<MacSidebarMenuItem> sectionMenu(const MacSidebarProjects::Group &group, const MacSidebarProjects &projects)
{
    const std::optional<SidebarSection> section = projects.editableSection(group.id, group.isExternal);
    // A group without an editable section gets no menu when it is external or when the user cannot
    // manage local projects. Otherwise it gets new-project and add-section entries that carry no
    // section id.
    if (!section) {
        if (!projects.canManageLocalProjects() || group.isExternal)
            return {};
        return {
            Item::button(QStringLiteral("New Project"), QStringLiteral("plus"), Action::newProject),
            Item::button(QStringLiteral("New Personal Project"), QStringLiteral("person.crop.circle.badge.plus"),
                         Action::newPersonalProject),
            Item::divider(),
            Item::button(QStringLiteral("Add section"), QStringLiteral("folder.badge.plus"), Action::addSection),
        };
    }
    using Direction = MacSidebarProjects::Direction;
    // New Project carries the section id as its argument here; New Personal Project never carries
    // one.
    QList<Item> items{
        Item::button(QStringLiteral("New Project"), QStringLiteral("plus"), Action::newProject, section->id),
        Item::button(QStringLiteral("New Personal Project"), QStringLiteral("person.crop.circle.badge.plus"),
                     Action::newPersonalProject),
        Item::divider(),
    };
    // Each direction is checked separately, so a section may offer one, both or neither of the
    // move entries.
    if (projects.canMoveSection(section->id, Direction::up))
        items.append(Item::button(QStringLiteral("Move up"), QStringLiteral("arrow.up"), Action::moveSectionUp));
    if (projects.canMoveSection(section->id, Direction::down))
        items.append(Item::button(QStringLiteral("Move down"), QStringLiteral("arrow.down"), Action::moveSectionDown));
    items.append(Item::divider());
    items.append(Item::button(QStringLiteral("Rename section"), QStringLiteral("pencil"), Action::renameSection));
    items.append(Item::button(QStringLiteral("Add section"), QStringLiteral("folder.badge.plus"), Action::addSection));
    // The destructive entry and its divider appear only when canDeleteSection allows the deletion.
    if (projects.canDeleteSection(section->id)) {
        items.append(Item::divider());
        items.append(destructive(
            Item::button(QStringLiteral("Delete section"), QStringLiteral("trash"), Action::deleteSection)));
    }
    return items;
}

} // namespace MacSidebarMenus
