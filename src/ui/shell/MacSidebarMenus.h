#pragma once

#include "ui/shell/MacSidebarMenuItem.h"
#include "ui/shell/MacSidebarProjects.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The sidebar's context menus, built afresh each time one opens from the current groups,
// sections and rights. Items that do not apply are left out, never disabled.
namespace MacSidebarMenus {

// A project row's menu. An external organisation's project offers "Add Task" alone. "Copy Link"
// is left out for a name whose link slug is empty.
QList<MacSidebarMenuItem> projectMenu(const Project &project, const MacSidebarProjects::Group &group,
                                      const MacSidebarProjects &projects);
// A group header's menu: the section's items when the viewer may manage it; "New Project" and
// "Add section" for the flat group of a manager; nothing otherwise.
QList<MacSidebarMenuItem> sectionMenu(const MacSidebarProjects::Group &group, const MacSidebarProjects &projects);

} // namespace MacSidebarMenus
