#pragma once

#include "models/TaskItem.h"
#include "services/session/PipelineBoardScope.h"
#include "viewmodels/pipeline/PersonPipeline.h"
#include "viewmodels/pipeline/PipelineRowsHost.h"
#include "viewmodels/pipeline/TeamPipelineServices.h"

#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class ActivityLogWriter;
class TaskPipelineRankRepository;

// The writes of the board's pipeline rows: working-on-it marks in the viewer's own lane, and the
// moves, additions and removals of ranks. Each changes the board's rows at once, then writes to
// the backend with confirmation, and puts the rows back and shows the message when the backend
// refuses. A rank write holds the board until it ends, so it confirms or puts back its rows also
// when the page closed meanwhile; a working mark is dropped with the board. Owned by the board;
// GUI thread.
class PipelineRankWrites {
public:
    // `services` and `activityLog` are the board's and outlive this.
    PipelineRankWrites(const TeamPipelineServices &services, ActivityLogWriter &activityLog);
    ~PipelineRankWrites();

    // Only on a task ranked in the viewer's own lane; the mark runs until the next local midnight.
    QCoro::Task<> markWorking(std::weak_ptr<PipelineRowsHost> board, TaskItem task, QUuid personId);
    QCoro::Task<> clearWorking(std::weak_ptr<PipelineRowsHost> board, TaskItem task, QUuid personId);

    // The backend writes run on after these return.
    void moveInLane(const std::shared_ptr<PipelineRowsHost> &board, const PersonPipeline &lane, int sourceOffset,
                    int destinationOffset);
    void addToPipeline(const std::shared_ptr<PipelineRowsHost> &board, const PersonPipeline &lane, const QUuid &taskId,
                       std::optional<TaskItem> task);
    void removeFromPipeline(const std::shared_ptr<PipelineRowsHost> &board, const QUuid &taskId, const QUuid &personId,
                            std::optional<TaskItem> task);

private:
    QCoro::Task<> confirmMove(std::shared_ptr<PipelineRowsHost> board, QList<PipelineBoardScope::LanePlacement> writes,
                              QUuid personId, QList<TaskPipelineRank> snapshot);
    QCoro::Task<> confirmAdd(std::shared_ptr<PipelineRowsHost> board, QUuid taskId, QUuid personId, double position,
                             std::optional<TaskItem> task, bool wasRanked, QList<TaskPipelineRank> snapshot);
    QCoro::Task<> confirmRemoval(std::shared_ptr<PipelineRowsHost> board, QUuid taskId, QUuid personId,
                                 std::optional<TaskItem> task, bool wasRanked, QList<TaskPipelineRank> ranksSnapshot,
                                 QList<TaskPipelineWorking> workingSnapshot);
    void logTaskActivity(const QString &action, const TaskItem &task);

    const TeamPipelineServices &m_services;
    ActivityLogWriter &m_activityLog;
    std::shared_ptr<TaskPipelineRankRepository> m_repository;
};
