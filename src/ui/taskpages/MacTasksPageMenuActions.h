#pragma once

#include "ui/taskrows/MacTaskMenuActions.h"

#include <QCoro/QCoroTask>

#include <optional>

class MacTasksPage;
class MacTasksPageRowMenus;

// What the Tasks page does for each entry of a row's context menu: every choice goes back to the
// page (or to its row menus, for the choices that need the workspace's services), which launches
// the work and reports its outcome in its toast.
class MacTasksPageMenuActions final : public MacTaskMenuActions {
public:
    MacTasksPageMenuActions(MacTasksPage &page, MacTasksPageRowMenus &rowMenus) : m_page(page), m_rowMenus(rowMenus) { }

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
    QCoro::Task<> pingAndReport(TaskItem task);

    MacTasksPage &m_page;
    MacTasksPageRowMenus &m_rowMenus;
};
