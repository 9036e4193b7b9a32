#pragma once

#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"
#include "models/TaskRecurrenceFrequency.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Timestamp.h"
#include "services/tasks/PipelineLaneCreation.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace zelvor::backend {
class BackendClient;
class TableQuery;
} // namespace zelvor::backend

// The one way to "task_pipeline_ranks", "task_pipeline_working" and the lane-creation procedure.
// Every write is checked against the backend's answer and fails with TaskPipelineRepositoryError
// when the answer does not prove it took effect, so callers can undo their optimistic change.
class TaskPipelineRankRepository {
public:
    using CurrentUserId = std::function<std::optional<QUuid>()>;

    // `currentUserId` gives the signed-in user without a request; by default the client's session.
    explicit TaskPipelineRankRepository(zelvor::backend::BackendClient &client, CurrentUserId currentUserId = {});

    // Every rank the session may see; a missing table reads as no ranks.
    QCoro::Task<QList<TaskPipelineRank>> fetchRanks();
    QCoro::Task<QList<TaskPipelineWorking>> fetchWorking();

    QCoro::Task<TaskPipelineRank> upsertRank(QUuid taskId, QUuid userId, double position, std::optional<QUuid> setBy);
    QCoro::Task<> updateRankPosition(QUuid taskId, QUuid userId, double position);
    QCoro::Task<> deleteRank(QUuid taskId, QUuid userId);

    // The signed-in user's own mark; nobody signed in fails with unauthenticated before a request.
    QCoro::Task<TaskPipelineWorking> upsertWorking(QUuid taskId, Timestamp workingUntil);
    QCoro::Task<> deleteWorking(QUuid taskId);

    QCoro::Task<PipelineLaneCreation> createTaskInPipelineLane(QUuid projectId, QString title, QUuid targetUserId,
                                                               std::optional<Timestamp> dueDate,
                                                               std::optional<QString> notes,
                                                               std::optional<TaskRecurrenceFrequency> recurrence);

    // The checks of the answers, public so each rule can be shown on its own.
    static bool isMissingTableError(const QString &description);
    static bool verifiesRank(const TaskPipelineRank &row, const QUuid &taskId, const QUuid &userId, double position);
    static bool verifiesWorking(const TaskPipelineWorking &row, const QUuid &taskId, const QUuid &userId,
                                Timestamp workingUntil);
    static bool verifiesLaneCreation(const PipelineLaneCreation &created, const QUuid &projectId, const QString &title,
                                     const QUuid &targetUserId);
    static Json laneParameters(const QUuid &projectId, const QString &title, const QUuid &targetUserId,
                               const std::optional<Timestamp> &dueDate, const std::optional<QString> &notes,
                               const std::optional<TaskRecurrenceFrequency> &recurrence);

private:
    QCoro::Task<> confirmedWrite(zelvor::backend::TableQuery query);

    zelvor::backend::BackendClient &m_client;
    CurrentUserId m_currentUserId;
};
