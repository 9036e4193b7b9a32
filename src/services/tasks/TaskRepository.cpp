#include "services/tasks/TaskRepository.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"
#include "platform/foundation/UuidText.h"
#include "services/domain/SearchTextFilter.h"
#include "services/tasks/AssignmentChangeNotifier.h"
#include "services/tasks/BackendPayload.h"
#include "services/tasks/RowList.h"

using zelvor::backend::BackendClient;
using zelvor::backend::FilterValue;
using zelvor::backend::RestResponse;
using zelvor::backend::SortDirection;
using zelvor::backend::TableQuery;

namespace {

constexpr auto tasksTable = "tasks";

TaskItem decodeTask(const JsonView &row)
{
    return TaskItem::fromJson(row, TimestampFormat::backendText);
}

} // namespace

TaskRepository::TaskRepository(BackendClient &client, std::shared_ptr<const Clock> clock,
                               AssignmentChangeNotifier *notifier)
    : m_client(client), m_clock(clock ? std::move(clock) : std::make_shared<SystemClock>()), m_notifier(notifier)
{
}

QCoro::Task<QList<TaskItem>> TaskRepository::readTasks(TableQuery query)
{
    // A workspace's tasks run to thousands of rows: parsed and decoded off the GUI thread.
    std::vector<TaskItem> rows = co_await m_client.rest().executeRows(query, &decodeTask);
    co_return rowList(std::move(rows));
}

QCoro::Task<QList<TaskItem>> TaskRepository::fetchOpenTasks(QList<QUuid> projectIds)
{
    if (projectIds.isEmpty())
        co_return {};
    TableQuery query = m_client.from(tasksTable);
    query.select()
        .in(QStringLiteral("project_id"), BackendPayload::filterValues(projectIds))
        .eq(QStringLiteral("is_completed"), false)
        .order(QStringLiteral("position"))
        .order(QStringLiteral("created_at"));
    co_return co_await readTasks(std::move(query));
}

QCoro::Task<QList<TaskItem>> TaskRepository::fetchFocusTasks(QList<QUuid> projectIds)
{
    if (projectIds.isEmpty())
        co_return {};
    TableQuery query = m_client.from(tasksTable);
    query.select()
        .in(QStringLiteral("project_id"), BackendPayload::filterValues(projectIds))
        .gt(QStringLiteral("focus_until"), m_clock->now())
        .order(QStringLiteral("is_completed"))
        .order(QStringLiteral("position"))
        .order(QStringLiteral("created_at"));
    co_return co_await readTasks(std::move(query));
}

QCoro::Task<QList<TaskItem>> TaskRepository::fetchCompletedTasks(QList<QUuid> projectIds, Timestamp start,
                                                                 Timestamp end)
{
    if (projectIds.isEmpty())
        co_return {};
    TableQuery query = m_client.from(tasksTable);
    query.select()
        .in(QStringLiteral("project_id"), BackendPayload::filterValues(projectIds))
        .eq(QStringLiteral("is_completed"), true)
        .gte(QStringLiteral("completed_at"), start)
        .lt(QStringLiteral("completed_at"), end)
        .order(QStringLiteral("completed_at"), SortDirection::Descending)
        .order(QStringLiteral("id"), SortDirection::Descending);
    co_return co_await readTasks(std::move(query));
}

QCoro::Task<QList<TaskItem>> TaskRepository::fetchTasks(QUuid projectId)
{
    TableQuery query = m_client.from(tasksTable);
    query.select()
        .eq(QStringLiteral("project_id"), projectId)
        .order(QStringLiteral("position"))
        .order(QStringLiteral("created_at"));
    co_return co_await readTasks(std::move(query));
}

QCoro::Task<std::optional<TaskItem>> TaskRepository::fetchTaskIfExists(QUuid id)
{
    TableQuery query = m_client.from(tasksTable);
    query.select().eq(QStringLiteral("id"), id).limit(1);
    const QList<TaskItem> rows = co_await readTasks(std::move(query));
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return rows.first();
}

QCoro::Task<TaskItem> TaskRepository::fetchTask(QUuid id)
{
    TableQuery query = m_client.from(tasksTable);
    query.select().eq(QStringLiteral("id"), id).single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row(decodeTask);
}

QString TaskRepository::searchPattern(const QString &query)
{
    return SearchTextFilter::likePattern(query.trimmed());
}

QCoro::Task<QList<TaskItem>> TaskRepository::searchTasks(QString query, QList<QUuid> projectIds, int limit)
{
    const std::optional<SearchTextFilter> filter = SearchTextFilter::forQuery(query);
    if (!filter || projectIds.isEmpty())
        co_return {};
    TableQuery request = m_client.from(tasksTable);
    request.select().in(QStringLiteral("project_id"), BackendPayload::filterValues(projectIds));
    if (filter->kind == SearchTextFilter::Kind::imatch)
        request.imatch(QStringLiteral("title"), filter->pattern);
    else
        request.ilike(QStringLiteral("title"), filter->pattern);
    request.order(QStringLiteral("is_completed"))
        .order(QStringLiteral("created_at"), SortDirection::Descending)
        .limit(limit);
    co_return co_await readTasks(std::move(request));
}

QCoro::Task<TaskCompletionResult> TaskRepository::completeTask(QUuid id)
{
    Json parameters = Json::object();
    parameters["p_task_id"] = BackendPayload::uuid(id);
    const RestResponse response = co_await m_client.rest().rpc(QStringLiteral("complete_task"), parameters);
    TaskCompletionResult result = TaskCompletionResult::fromJson(response.body);
    if (result.nextTask)
        co_await announceNextOccurrence(*result.nextTask);
    co_return result;
}

QCoro::Task<> TaskRepository::announceNextOccurrence(TaskItem nextTask)
{
    if (!m_notifier)
        co_return;
    std::optional<QUuid> actorId;
    try {
        actorId = (co_await m_client.auth().session()).user.id;
    } catch (const std::exception &) {
        // Without a sign-in the notice goes out without an actor.
    }
    const QList<QUuid> assignees = nextTask.assigneeIds.value_or(QList<QUuid>{});
    co_await m_notifier->notifyAssignmentChanges(std::move(nextTask), {}, assignees, actorId, true);
}

QCoro::Task<QList<TaskCompletionResult>> TaskRepository::completeTasks(QList<QUuid> ids)
{
    QList<TaskCompletionResult> results;
    results.reserve(ids.size());
    for (const QUuid &id : ids)
        results.append(co_await completeTask(id));
    co_return results;
}

QCoro::Task<> TaskRepository::reopenTask(QUuid id)
{
    Json patch = Json::object();
    patch["is_completed"] = false;
    patch["completed_at"] = nullptr;
    co_await writeConfirmed(QList<QUuid>(1, id), std::move(patch));
}
