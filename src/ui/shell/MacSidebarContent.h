#pragma once

#include "ui/shell/MacSidebarProjects.h"
#include "ui/shell/MacSidebarRow.h"
#include "ui/shell/MacSurface.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// What the sidebar lists, top to bottom: the account header, the "Workspace" label with the
// visible fixed surfaces except Activity and Notifications (the header reaches those), and while
// somebody is signed in one header per project group with its projects unless it is collapsed.
namespace MacSidebarContent {

struct Inputs {
    bool isSignedIn = false;
    std::optional<bool> checkInsEnabled;
    std::optional<QMap<QString, bool>> smartFilterVisibility;
    QHash<MacSurface, int> surfaceCounts;
    QList<MacSidebarProjects::Group> groups;
    QHash<QUuid, int> activeTaskCounts;
    QHash<QUuid, int> projectOverdueCounts;
    QSet<QString> collapsedSections;
};

QList<MacSidebarRow> rows(const Inputs &inputs);

// The row id of a group's header.
QString sectionRowId(const QString &groupId);

} // namespace MacSidebarContent
