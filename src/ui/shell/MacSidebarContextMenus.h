#pragma once

#include "ui/shell/MacSidebarProjects.h"

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <optional>

class MacShellSheetRequests;
class MacSidebarDialogs;

// The sidebar's context menus: the items a project's or a section's menu lists for the view (see
// MacSidebarMenuItem::toVariant), and what a chosen item does. GUI thread only.
class MacSidebarContextMenus {
public:
    struct Parts {
        MacSidebarProjects &projects;
        MacSidebarDialogs &dialogs;
        MacShellSheetRequests &sheetRequests;
        // The web application's base URL, without a trailing slash.
        QString webAppBaseUrl;
    };

    explicit MacSidebarContextMenus(Parts parts);

    QVariantList projectMenu(const QString &projectSurfaceId, const QString &groupId) const;
    QVariantList sectionMenu(const QString &groupId) const;
    void triggerProjectMenuItem(const QString &projectSurfaceId, int action, const QString &argument);
    void triggerSectionMenuItem(const QString &groupId, int action);

    void copyProjectLink(const Project &project) const;

private:
    std::optional<Project> projectOfSurfaceId(const QString &projectSurfaceId) const;
    std::optional<MacSidebarProjects::Group> groupWithId(const QString &groupId) const;

    MacSidebarProjects &m_projects;
    MacSidebarDialogs &m_dialogs;
    MacShellSheetRequests &m_sheetRequests;
    QString m_webAppBaseUrl;
};
