#pragma once

#include "models/SidebarSection.h"
#include "models/TaskItem.h"
#include "ui/taskpages/MacTasksPageRowMenus.h"
#include "ui/taskrows/MacTaskContextMenu.h"
#include "ui/taskrows/MacTaskMenuActions.h"

#include <QtCore/QUuid>

#include <optional>

class MacStatusUpdatesPage;

// The right-click menu of a Status Updates row: the shared task menu for the one task, with the
// people it may be assigned to, the pipelines it may enter or leave and the projects it may move
// to; and what each choice does on the page. GUI thread.
class MacStatusUpdatesRowMenu final : public MacTaskMenuActions {
public:
    MacStatusUpdatesRowMenu(MacStatusUpdatesPage &page, QUuid userId, MacTasksPageRowMenus::Services services);

    // The menu of the listed task; none when it is not listed.
    std::optional<MacTaskContextMenu> menuFor(const QUuid &taskId,
                                              const std::optional<QList<SidebarSection>> &sections) const;

    void toggleExpanded(const QList<TaskItem> &tasks) override;
    void rename(const TaskItem &task) override;
    void copyTitle(const TaskItem &task) override;
    void requestDuplicate(const TaskItem &task) override;
    void toggleComplete(const QList<TaskItem> &tasks) override;
    void togglePriority(const QList<TaskItem> &tasks) override;
    void setDueDate(const TaskItem &task, TaskQuickDueDate pick) override;
    void assign(const TaskItem &task, const QList<QUuid> &assigneeIds) override;
    void ping(const TaskItem &task) override;
    void requestDelete(const QList<TaskItem> &tasks) override;
    void moveToProject(const TaskItem &task, const Project &project) override;
    void toggleWorking() override;
    void runPipelineAction(const TaskItem &task, const MacTaskPipelineAction &action) override;

private:
    QList<MacTaskPipelineAction> pipelineActionsFor(const TaskItem &task) const;

    MacStatusUpdatesPage &m_page;
    QUuid m_userId;
    MacTasksPageRowMenus::Services m_services;
    MacTasksPageRowMenus m_shared;
};
