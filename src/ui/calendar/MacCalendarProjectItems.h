#pragma once

#include "models/CalendarItem.h"
#include "models/SidebarSection.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>

#include <optional>

class TeamCalendarViewModel;
class TeamCalendarWriteQueue;

// The project choices of one event, shared by the entry menu's submenu and the event panel's
// project menu: "No project", then the team projects grouped as every project picker groups
// them. A choice is queued on the event's write queue. Taking the event out of its project is
// refused without an organisation or with assignees outside it, and the refusal is told.
class MacCalendarProjectItems {
public:
    struct Row {
        enum class Kind { noProject, divider, heading, project };
        Kind kind = Kind::project;
        QString text;
        bool enabled = true;
        bool isExternal = false;
        std::optional<QUuid> projectId;
        friend bool operator==(const Row &, const Row &) = default;
    };

    MacCalendarProjectItems(TeamCalendarViewModel &viewModel, TeamCalendarWriteQueue &writes,
                            std::optional<QList<SidebarSection>> sections, CalendarItem item);

    // "Add to Project" for an event without a project, else "Change Project".
    static QString submenuTitle(const CalendarItem &item);
    QList<Row> rows() const;
    // { "kind": "noProject" | "divider" | "heading" | "project", "text", "enabled", "isExternal", "projectId" }.
    QVariantList rowMaps() const;

    void moveToProject(const QUuid &projectId);
    // Nothing when the move was queued, else the message that says why it cannot be.
    std::optional<QString> moveToWorkspace();

private:
    TeamCalendarViewModel &m_viewModel;
    TeamCalendarWriteQueue &m_writes;
    std::optional<QList<SidebarSection>> m_sections;
    CalendarItem m_item;
};
