/*
 * Turns the string ids the sidebar view passes in back into a project or a group from
 * MacSidebarProjects, builds the menu items for them, and carries out a chosen item. Menu items go
 * to the view as variants, and a chosen item comes back as an int that is cast to
 * MacSidebarMenuItem::Action. Each action is handed on: sheets to MacShellSheetRequests, renames
 * and confirmations to MacSidebarDialogs, store changes to MacSidebarProjects as background tasks,
 * and links to the clipboard. An id that no longer resolves gives an empty menu, and a trigger
 * with such an id does nothing.
 */
#include "ui/shell/MacSidebarContextMenus.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "ui/shell/MacProjectLink.h"
#include "ui/shell/MacShellSheetRequests.h"
#include "ui/shell/MacSidebarDialogs.h"
#include "ui/shell/MacSidebarMenus.h"
#include "ui/shell/MacSurface.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

QVariantList variants(const QList<MacSidebarMenuItem> &items)
{
    // Converts each item with toVariant, keeping the items' order.
    QVariantList result;
    for (const MacSidebarMenuItem &item : items)
        result.append(item.toVariant());
    return result;
}

} // namespace

MacSidebarContextMenus::MacSidebarContextMenus(Parts parts)
    : m_projects(parts.projects), m_dialogs(parts.dialogs), m_sheetRequests(parts.sheetRequests),
      m_webAppBaseUrl(std::move(parts.webAppBaseUrl))
{
}

QVariantList MacSidebarContextMenus::projectMenu(const QString &projectSurfaceId, const QString &groupId) const
{
    // Both the project and the group must still exist; otherwise the view gets an empty menu.
    const std::optional<Project> project = projectOfSurfaceId(projectSurfaceId);
    const std::optional<MacSidebarProjects::Group> group = groupWithId(groupId);
    if (!project || !group)
        return {};
    return variants(MacSidebarMenus::projectMenu(*project, *group, m_projects));
}

QVariantList MacSidebarContextMenus::sectionMenu(const QString &groupId) const
{
    const std::optional<MacSidebarProjects::Group> group = groupWithId(groupId);
    if (!group)
        return {};
    return variants(MacSidebarMenus::sectionMenu(*group, m_projects));
}

void MacSidebarContextMenus::triggerProjectMenuItem(const QString &projectSurfaceId, int action,
                                                    const QString &argument)
{
    const std::optional<Project> project = projectOfSurfaceId(projectSurfaceId);
    if (!project)
        return;
    using Action = MacSidebarMenuItem::Action;
    // An int that matches no case here falls to default and does nothing.
    switch (static_cast<Action>(action)) {
    case Action::addTask:
        m_sheetRequests.requestQuickAdd(project->id);
        break;
    case Action::renameProject:
        m_dialogs.beginRenameProject(*project);
        break;
    case Action::copyLink:
        copyProjectLink(*project);
        break;
    case Action::moveProjectToSection:
        // The coroutine is started and not awaited, so this returns before the move finishes; the
        // item's argument is passed through unchanged.
        zelvor::async::runInBackground(m_projects.moveProject(*project, argument), AppLog::ui());
        break;
    case Action::archiveProject:
        zelvor::async::runInBackground(m_projects.archiveProject(*project), AppLog::ui());
        break;
    case Action::deleteProject:
        // Deleting goes through a confirmation dialog, not straight to the store.
        m_dialogs.confirmDeleteProject(*project);
        break;
    default:
        break;
    }
}

void MacSidebarContextMenus::triggerSectionMenuItem(const QString &groupId, int action)
{
    const std::optional<MacSidebarProjects::Group> group = groupWithId(groupId);
    if (!group)
        return;
    // editableSection may give nothing for this group; the move, rename and delete actions then do
    // nothing, while New Project is still requested without a section.
    const std::optional<SidebarSection> section = m_projects.editableSection(group->id, group->isExternal);
    using Action = MacSidebarMenuItem::Action;
    using Direction = MacSidebarProjects::Direction;
    switch (static_cast<Action>(action)) {
    case Action::newProject:
        m_sheetRequests.requestNewProject(section ? std::optional<QString>(section->id) : std::nullopt);
        break;
    case Action::newPersonalProject:
        m_sheetRequests.requestPersonalProject();
        break;
    case Action::addSection:
        m_dialogs.beginAddSection();
        break;
    case Action::moveSectionUp:
    case Action::moveSectionDown:
        if (section) {
            // Both move actions share one call and differ only in the direction.
            const Direction direction =
                static_cast<Action>(action) == Action::moveSectionUp ? Direction::up : Direction::down;
            zelvor::async::runInBackground(m_projects.moveSection(section->id, direction), AppLog::ui());
        }
        break;
    case Action::renameSection:
        if (section)
            m_dialogs.beginRenameSection(*section);
        break;
    case Action::deleteSection:
        if (section)
            m_dialogs.confirmDeleteSection(section->id);
        break;
    default:
        break;
    }
}

void MacSidebarContextMenus::copyProjectLink(const Project &project) const
{
    // The menu leaves the item out for such a name; a link ending in "/project/" is never copied.
    const std::optional<QString> link = MacProjectLink::link(m_webAppBaseUrl, project.name);
    if (!link)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard is cleared before the new text is set.
    clipboard->clear();
    clipboard->setText(*link);
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(u"macOS sidebar copied a project link, %{public}s", {*link});
}

std::optional<Project> MacSidebarContextMenus::projectOfSurfaceId(const QString &projectSurfaceId) const
{
    // Only ids of project surfaces resolve; an id that doesn't parse or names another kind of
    // surface gives nothing.
    const std::optional<MacSurface> surface = MacSurface::fromId(projectSurfaceId);
    if (!surface || surface->kind() != MacSurface::Kind::project)
        return std::nullopt;
    return m_projects.projectWithId(surface->projectId());
}

std::optional<MacSidebarProjects::Group> MacSidebarContextMenus::groupWithId(const QString &groupId) const
{
    // A linear search over the current groups; the match is returned by value, so later changes to
    // the groups don't reach it.
    for (const MacSidebarProjects::Group &group : m_projects.groups()) {
        if (group.id == groupId)
            return group;
    }
    return std::nullopt;
}
