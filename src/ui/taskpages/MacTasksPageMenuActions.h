#pragma once

#include "ui/taskpages/MacTaskMenuWriter.h"
#include "ui/taskrows/MacTaskMenuActions.h"

#include <QtCore/QObject>

#include <memory>

class MacTasksPageRowMenus;
class MacTasksPageToast;

// What a page of task rows (the Tasks page, a project page) does for each entry of a row's
// context menu: writes go to the page's model, the choices that need the workspace's services to
// the row menus; the ones that change what the page shows are requests the page answers.
// Outcomes are reported in the page's toast.
class MacTasksPageMenuActions final : public QObject, public MacTaskMenuActions {
    Q_OBJECT

public:
    struct Parts {
        std::unique_ptr<MacTaskMenuWriter> writer;
        MacTasksPageRowMenus &rowMenus;
        MacTasksPageToast &toast;
    };

    explicit MacTasksPageMenuActions(Parts parts, QObject *parent = nullptr);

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

signals:
    void expansionRequested(const TaskItem &task);
    void renameRequested(const TaskItem &task);
    void duplicationRequested(const TaskItem &task);
    void deletionRequested(const QList<TaskItem> &tasks);

private:
    std::unique_ptr<MacTaskMenuWriter> m_writer;
    MacTasksPageRowMenus &m_rowMenus;
    MacTasksPageToast &m_toast;
};
