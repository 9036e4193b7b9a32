/*
 * Reads and writes pipeline ranks and working marks as backend table rows, and creates a task in a
 * pipeline lane through a remote procedure. Each upsert asks for the written row back and checks
 * it against what was sent; updates and deletes ask for an exact row count and go through
 * confirmedWrite(). Any mismatch throws TaskPipelineRepositoryError. Working-mark writes use the
 * user the currentUserId callback names at the time of the call, while rank writes take the user
 * as a parameter.
 */
#include "services/tasks/TaskPipelineRankRepository.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/RawValueTraits.h"
#include "services/tasks/BackendPayload.h"
#include "services/tasks/RowList.h"
#include "services/tasks/TaskPipelineRepositoryError.h"
#include "services/tasks/WriteConfirmation.h"

#include <cmath>

using zelvor::backend::BackendClient;
using zelvor::backend::CountMethod;
using zelvor::backend::RestResponse;
using zelvor::backend::Returning;
using zelvor::backend::TableQuery;

namespace {

constexpr auto ranksTable = "task_pipeline_ranks";
constexpr auto workingTable = "task_pipeline_working";

// Both decoders read timestamps in the backend's text format.
TaskPipelineRank decodeRank(const JsonView &row)
{
    return TaskPipelineRank::fromJson(row, TimestampFormat::backendText);
}

TaskPipelineWorking decodeWorking(const JsonView &row)
{
    return TaskPipelineWorking::fromJson(row, TimestampFormat::backendText);
}

[[noreturn]] void fail(TaskPipelineRepositoryError::Kind kind)
{
    throw TaskPipelineRepositoryError(kind);
}

} // namespace

TaskPipelineRankRepository::TaskPipelineRankRepository(BackendClient &client, CurrentUserId currentUserId)
    : m_client(client), m_currentUserId(std::move(currentUserId))
{
    // Without a callback the user is read from the client's current session on every call, so a
    // sign-out shows up as no user.
    if (!m_currentUserId) {
        m_currentUserId = [&client]() -> std::optional<QUuid> {
            const auto &session = client.auth().currentSession();
            return session ? std::optional<QUuid>(session->user.id) : std::nullopt;
        };
    }
}

bool TaskPipelineRankRepository::isMissingTableError(const QString &description)
{
    // Matches on the error text alone: a description containing either code counts, whatever else
    // it says.
    return description.contains(QStringLiteral("42P01")) || description.contains(QStringLiteral("PGRST205"));
}

QCoro::Task<QList<TaskPipelineRank>> TaskPipelineRankRepository::fetchRanks()
{
    TableQuery query = m_client.from(ranksTable);
    // Rows arrive in ascending position order.
    query.select().order(QStringLiteral("position"));
    try {
        const RestResponse response = co_await m_client.rest().execute(query);
        co_return rowList(response.rows(decodeRank));
    } catch (const std::exception &error) {
        // A failure whose text matches yields an empty list; the working fetch below lets every
        // failure through.
        if (!isMissingTableError(QString::fromUtf8(error.what())))
            throw;
    }
    co_return {};
}

QCoro::Task<QList<TaskPipelineWorking>> TaskPipelineRankRepository::fetchWorking()
{
    TableQuery query = m_client.from(workingTable);
    query.select().order(QStringLiteral("working_until"));
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return rowList(response.rows(decodeWorking));
}

bool TaskPipelineRankRepository::verifiesRank(const TaskPipelineRank &row, const QUuid &taskId, const QUuid &userId,
                                              double position)
{
    // The returned row must match both keys and the exact position sent, compared with ==, and
    // carry setAt; a NaN or infinite position fails isfinite.
    return row.taskId == taskId && row.userId == userId && std::isfinite(row.position) && row.position == position
        && row.setAt.has_value();
}

QCoro::Task<TaskPipelineRank> TaskPipelineRankRepository::upsertRank(QUuid taskId, QUuid userId, double position,
                                                                     std::optional<QUuid> setBy)
{
    Json payload = Json::object();
    payload["task_id"] = BackendPayload::uuid(taskId);
    payload["user_id"] = BackendPayload::uuid(userId);
    payload["position"] = position;
    // set_by is left out of the payload when none is given.
    if (setBy)
        payload["set_by"] = BackendPayload::uuid(*setBy);
    TableQuery query = m_client.from(ranksTable);
    // Upserts on the (task_id, user_id) pair, so a later rank for the same task and user replaces
    // the earlier one, and single() expects one returned row.
    query.upsert(std::move(payload), QStringLiteral("task_id,user_id"))
        .returning(Returning::Representation)
        .select()
        .single();
    const RestResponse response = co_await m_client.rest().execute(query);
    const TaskPipelineRank row = response.row(decodeRank);
    if (!verifiesRank(row, taskId, userId, position))
        fail(TaskPipelineRepositoryError::Kind::mismatchedRankWrite);
    co_return row;
}

QCoro::Task<> TaskPipelineRankRepository::confirmedWrite(TableQuery query)
{
    // Minimal return with an exact count lets the write be judged by how many rows it touched,
    // without reading them back.
    query.returning(Returning::Minimal).count(CountMethod::Exact);
    const RestResponse response = co_await m_client.rest().execute(query);
    // unconfirmed maps to writeUnconfirmed and matchedTooFew to writeMatchedNothing; fail() never
    // returns, so neither case falls through.
    switch (confirmWrite(response.count)) {
    case WriteConfirmation::unconfirmed:
        fail(TaskPipelineRepositoryError::Kind::writeUnconfirmed);
    case WriteConfirmation::matchedTooFew:
        fail(TaskPipelineRepositoryError::Kind::writeMatchedNothing);
    case WriteConfirmation::confirmed:
        break;
    }
}

QCoro::Task<> TaskPipelineRankRepository::updateRankPosition(QUuid taskId, QUuid userId, double position)
{
    Json patch = Json::object();
    patch["position"] = position;
    TableQuery query = m_client.from(ranksTable);
    // The two filters limit the patch to the single row of this task and user.
    query.update(std::move(patch)).eq(QStringLiteral("task_id"), taskId).eq(QStringLiteral("user_id"), userId);
    co_await confirmedWrite(std::move(query));
}

QCoro::Task<> TaskPipelineRankRepository::deleteRank(QUuid taskId, QUuid userId)
{
    TableQuery query = m_client.from(ranksTable);
    query.remove().eq(QStringLiteral("task_id"), taskId).eq(QStringLiteral("user_id"), userId);
    co_await confirmedWrite(std::move(query));
}

bool TaskPipelineRankRepository::verifiesWorking(const TaskPipelineWorking &row, const QUuid &taskId,
                                                 const QUuid &userId, Timestamp workingUntil)
{
    // A stored working-until within less than a millisecond of the one sent passes on either side:
    // sent 10:00:00.000400 and stored 10:00:00.000000 differ by 400 µs. The mark must also end
    // after its setAt.
    const qint64 differenceMicros = std::abs(row.workingUntil.microsTo(workingUntil));
    return row.taskId == taskId && row.userId == userId && differenceMicros < Timestamp::microsPerMilli
        && row.workingUntil > row.setAt;
}

QCoro::Task<TaskPipelineWorking> TaskPipelineRankRepository::upsertWorking(QUuid taskId, Timestamp workingUntil)
{
    const std::optional<QUuid> userId = m_currentUserId();
    // Without a user no request is made.
    if (!userId)
        fail(TaskPipelineRepositoryError::Kind::unauthenticated);
    Json payload = Json::object();
    payload["task_id"] = BackendPayload::uuid(taskId);
    payload["user_id"] = BackendPayload::uuid(*userId);
    payload["working_until"] = BackendPayload::date(workingUntil);
    TableQuery query = m_client.from(workingTable);
    query.upsert(std::move(payload), QStringLiteral("task_id,user_id"))
        .returning(Returning::Representation)
        .select()
        .single();
    const RestResponse response = co_await m_client.rest().execute(query);
    const TaskPipelineWorking row = response.row(decodeWorking);
    if (!verifiesWorking(row, taskId, *userId, workingUntil))
        fail(TaskPipelineRepositoryError::Kind::mismatchedWorkingWrite);
    co_return row;
}

QCoro::Task<> TaskPipelineRankRepository::deleteWorking(QUuid taskId)
{
    const std::optional<QUuid> userId = m_currentUserId();
    if (!userId)
        fail(TaskPipelineRepositoryError::Kind::unauthenticated);
    TableQuery query = m_client.from(workingTable);
    // Deletes only the current user's mark for the task.
    query.remove().eq(QStringLiteral("task_id"), taskId).eq(QStringLiteral("user_id"), *userId);
    co_await confirmedWrite(std::move(query));
}

Json TaskPipelineRankRepository::laneParameters(const QUuid &projectId, const QString &title, const QUuid &targetUserId,
                                                const std::optional<Timestamp> &dueDate,
                                                const std::optional<QString> &notes,
                                                const std::optional<TaskRecurrenceFrequency> &recurrence)
{
    Json parameters = Json::object();
    parameters["p_project_id"] = BackendPayload::uuid(projectId);
    parameters["p_title"] = BackendPayload::text(title);
    parameters["p_target_user_id"] = BackendPayload::uuid(targetUserId);
    // Optional parameters are omitted when absent; a due date sends both the timestamp and its day
    // key.
    if (dueDate) {
        parameters["p_due_date"] = BackendPayload::date(*dueDate);
        parameters["p_due_on"] = BackendPayload::text(BackendPayload::dueDayKey(*dueDate));
    }
    if (notes)
        parameters["p_notes"] = BackendPayload::text(*notes);
    // The recurrence is sent as its raw value text.
    if (recurrence)
        parameters["p_recurrence_frequency"] = std::string(rawValue(*recurrence));
    return parameters;
}

bool TaskPipelineRankRepository::verifiesLaneCreation(const PipelineLaneCreation &created, const QUuid &projectId,
                                                      const QString &title, const QUuid &targetUserId)
{
    const TaskItem &task = created.task;
    const TaskPipelineRank &rank = created.rank;
    // The title is compared with the trimmed input: "  Call  " passes when the task's title is
    // "Call". The task must be open, assigned to the target user alone, with a finite position,
    // and the rank must link that task and user.
    return task.projectId == projectId && task.title == title.trimmed() && task.isCompleted == false
        && task.assigneeIds == QList<QUuid>{targetUserId} && task.position && std::isfinite(*task.position)
        && rank.taskId == task.id && rank.userId == targetUserId && std::isfinite(rank.position)
        && rank.setAt.has_value();
}

QCoro::Task<PipelineLaneCreation>
TaskPipelineRankRepository::createTaskInPipelineLane(QUuid projectId, QString title, QUuid targetUserId,
                                                     std::optional<Timestamp> dueDate, std::optional<QString> notes,
                                                     std::optional<TaskRecurrenceFrequency> recurrence)
{
    const Json parameters = laneParameters(projectId, title, targetUserId, dueDate, notes, recurrence);
    const RestResponse response =
        co_await m_client.rest().rpc(QStringLiteral("create_task_in_pipeline_lane"), parameters);
    // The procedure's answer must hold both "task" and "rank"; required() fails when either is
    // missing.
    const JsonObjectReader r(response.body, TimestampFormat::backendText);
    const PipelineLaneCreation created{r.required<TaskItem>("task"), r.required<TaskPipelineRank>("rank")};
    if (!verifiesLaneCreation(created, projectId, title, targetUserId))
        fail(TaskPipelineRepositoryError::Kind::mismatchedLaneCreation);
    co_return created;
}
