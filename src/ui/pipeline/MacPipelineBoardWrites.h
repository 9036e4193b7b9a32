#pragma once

#include "services/domain/TaskQuickDueDate.h"
#include "ui/pipeline/MacPipelineReorderBoard.h"
#include "ui/taskpages/MacPageDuplicator.h"
#include "ui/taskpages/MacTaskMenuWrites.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>
#include <optional>

class MacTasksPageToast;
class TeamPipelineViewModel;
struct Project;

// What the Team Pipeline page writes to its board: a card's actions, alike from the card's own
// buttons, its context menu and the Task menu; the lane moves of reorder mode; and the copies of
// the duplicate sheet. The writes named by a task id act on the task as the board holds it at that
// moment, so a card the board dropped meanwhile is left alone; outcomes go to the page's status
// line while it lives. GUI thread.
class MacPipelineBoardWrites final : public MacPipelineReorderBoard {
public:
    struct Parts {
        std::shared_ptr<TeamPipelineViewModel> board;
        MacTasksPageToast &toast;
        // The moves to another project; without a writer and an activity log nothing moves.
        MacTaskMenuWrites::MoveServices moves;
    };

    explicit MacPipelineBoardWrites(Parts parts);

    std::optional<TaskItem> heldTask(const QUuid &taskId) const;
    bool canMoveTasks() const { return m_moves.writer && m_moves.activityLog && m_moves.store; }

    // Says what the completion did to the task's pipelines once the board took it.
    void toggleCompleted(const QUuid &taskId);
    void togglePriority(const QUuid &taskId);
    // Leaves an unchanged title alone.
    void rename(const QUuid &taskId, const QString &title);
    void deleteTask(const TaskItem &task);
    void copyTitle(const QUuid &taskId);
    void setDueDate(const TaskItem &task, TaskQuickDueDate pick);
    void assign(const TaskItem &task, const QList<QUuid> &assigneeIds);
    void ping(const TaskItem &task);
    void moveToProject(const TaskItem &task, const Project &project);
    void markWorking(const QUuid &taskId, const QUuid &personId);
    void clearWorking(const QUuid &taskId, const QUuid &personId);
    void addToPipeline(const QUuid &taskId, const QUuid &personId);
    void removeFromPipeline(const QUuid &taskId, const QUuid &personId);
    void reload();
    // What the page's duplicate sheet runs its copies through.
    MacTaskDuplicator &duplicator() { return m_duplicator; }

    // MacPipelineReorderBoard
    std::optional<QList<PipelineEntry>> liveUpNext(const QUuid &personId) const override;
    void moveInLane(const QUuid &personId, int source, int destination) override;

private:
    std::shared_ptr<TeamPipelineViewModel> m_board;
    MacTasksPageToast &m_toast;
    MacTaskMenuWrites::MoveServices m_moves;
    MacPageDuplicator m_duplicator;
};
