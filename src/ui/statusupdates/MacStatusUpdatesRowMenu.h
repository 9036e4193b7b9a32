#pragma once

#include "models/SidebarSection.h"
#include "models/TaskItem.h"
#include "ui/taskpages/MacTasksPageRowMenus.h"
#include "ui/taskrows/MacTaskContextMenu.h"
#include "ui/taskrows/MacTaskMenuActions.h"

#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <optional>

class MacTasksPageToast;
class StatusUpdatesViewModel;

// The right-click menu of a Status Updates row: the shared task menu for the one task, with the
// people it may be assigned to, the pipelines it may enter or leave and the projects it may move
// to. Writes go to the page's model and services, outcomes to its toast; the choices that change
// what the page shows (expansion, rename, duplicate sheet, delete confirmation) are requests the
// page answers. GUI thread.
class MacStatusUpdatesRowMenu final : public QObject, public MacTaskMenuActions {
    Q_OBJECT

public:
    // The model and the toast outlive this.
    struct Parts {
        QUuid userId;
        StatusUpdatesViewModel &model;
        MacTasksPageToast &toast;
        MacTasksPageRowMenus::Services services;
    };

    explicit MacStatusUpdatesRowMenu(Parts parts, QObject *parent = nullptr);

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

signals:
    void expansionRequested(const TaskItem &task);
    void renameRequested(const TaskItem &task);
    void duplicationRequested(const TaskItem &task);
    void deletionRequested(const TaskItem &task);

private:
    QList<MacTaskPipelineAction> pipelineActionsFor(const TaskItem &task) const;
    // The task as the model holds it now; none once it left the page.
    std::optional<TaskItem> listedTask(const TaskItem &task) const;

    QUuid m_userId;
    StatusUpdatesViewModel &m_model;
    MacTasksPageToast &m_toast;
    MacTasksPageRowMenus::Services m_services;
    MacTasksPageRowMenus m_shared;
};
