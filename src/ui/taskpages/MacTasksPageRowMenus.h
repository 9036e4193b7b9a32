#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "ui/taskrows/MacQuickAddPeople.h"
#include "ui/taskrows/MacTaskContextMenu.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

class ActivityLogWriter;
class DirectoryStore;
class MacDataStore;
class MacTaskMenuActions;
class MacTaskMoveWriter;
class MacTasksPage;
class MacTasksPageMenuActions;
class PipelineRankStore;

// The Tasks page's row context menus: what a row's menu offers (its targets, the pipelines it can
// enter or leave, the people to assign, the projects to move to) and the choices that need the
// workspace's services: a pipeline entry and a move to another project.
class MacTasksPageRowMenus {
public:
    // The workspace's services the menus read and write; none in component tests.
    struct Services {
        MacDataStore *store = nullptr;
        DirectoryStore *directory = nullptr;
        PipelineRankStore *pipelineRanks = nullptr;
        MacTaskMoveWriter *moveWriter = nullptr;
        ActivityLogWriter *activityLog = nullptr;
    };

    MacTasksPageRowMenus(MacTasksPage &page, Services services);
    ~MacTasksPageRowMenus();

    // The menu of a row, acting on every picked task when the row is picked in selection mode.
    std::optional<MacTaskContextMenu> menuFor(const QString &taskId);
    MacTaskMenuActions &actions();
    // Adds or removes as the entry said when the menu was built; the rank store refuses a change
    // that no longer matches what it holds.
    void runPipelineEntry(const TaskItem &task, const MacTaskPipelineAction &action);
    void moveTask(const TaskItem &task, const Project &destination);
    // The organisation of the signed-in user's profile; none without a profile or a directory.
    std::optional<QString> ownOrganizationName() const;

private:
    QList<Profile> pipelineTargetsOf(const TaskItem &task) const;
    bool isInPipelineOf(const TaskItem &task, const Profile &person) const;
    MacQuickAddPeople assigneeRoster(const TaskItem &task) const;

    MacTasksPage &m_page;
    Services m_services;
    std::unique_ptr<MacTasksPageMenuActions> m_actions;
};
