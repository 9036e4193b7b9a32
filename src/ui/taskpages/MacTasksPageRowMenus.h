#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/SidebarSection.h"
#include "models/TaskItem.h"
#include "ui/taskrows/MacQuickAddPeople.h"
#include "ui/taskrows/MacTaskContextMenu.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <optional>

class ActivityLogWriter;
class DirectoryStore;
class MacDataStore;
class MacTaskMoveWriter;
class MacTasksPageToast;
class PipelineRankStore;
class TasksViewModel;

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

    // The row a menu is made for, as the page shows it.
    struct Row {
        TaskItem task;
        // The tasks the menu acts on: every picked task when the row is picked, else the row's.
        QList<TaskItem> targets;
        bool isExpanded = false;
        std::optional<QList<SidebarSection>> sidebarSections;
    };

    // `userId`: the signed-in user, whose pipeline ranks and projects the menus read. Without the
    // services a menu offers no pipelines or moves.
    MacTasksPageRowMenus(QUuid userId, Services services);

    // The menu of `row`, with the people and projects of the page's `model`.
    MacTaskContextMenu menuFor(const Row &row, const TasksViewModel &model) const;
    // The menu of `row` on a page of one project's tasks (none: the page no longer holds the
    // project), offering `assignable` for assignment when `allowsAssignment`.
    MacTaskContextMenu menuFor(const Row &row, const std::optional<Project> &project, const QList<Profile> &assignable,
                               bool allowsAssignment) const;
    // Adds or removes as the entry said when the menu was built; the rank store refuses a change
    // that no longer matches what it holds. A refusal is shown in `toast` while it lives.
    void runPipelineEntry(const TaskItem &task, const MacTaskPipelineAction &action, MacTasksPageToast *toast);
    // The outcome is shown in `toast` while it lives.
    void moveTask(const TaskItem &task, const Project &destination, MacTasksPageToast *toast);
    // The organisation of the signed-in user's profile; none without a profile or a directory.
    std::optional<QString> ownOrganizationName() const;

private:
    QList<Profile> pipelineTargetsOf(const TaskItem &task, const std::optional<Project> &project) const;
    bool isInPipelineOf(const TaskItem &task, const Profile &person) const;

    QUuid m_userId;
    Services m_services;
};
