/*
 * Reads and writes per-user read marks in "task_views". fetchViews filters rows by one user and a
 * set of task ids and decodes them as TaskView. markRead builds one row per task id, all with the
 * same user and time, and sends them together as a single upsert. Both return without a request
 * when the task list is empty.
 */
#include "services/tasks/TaskViewRepository.h"

#include "platform/backend/BackendClient.h"
#include "services/tasks/BackendPayload.h"

using zelvor::backend::RestResponse;
using zelvor::backend::Returning;
using zelvor::backend::TableQuery;

namespace {
constexpr auto taskViewsTable = "task_views";
}

TaskViewRepository::TaskViewRepository(zelvor::backend::BackendClient &client) : m_client(client)
{
}

QCoro::Task<QList<TaskView>> TaskViewRepository::fetchViews(QUuid userId, QList<QUuid> taskIds)
{
    if (taskIds.isEmpty())
        co_return {};
    TableQuery query = m_client.from(taskViewsTable);
    // Both filters apply together, so only the given user's marks for the listed tasks come back.
    query.select()
        .eq(QStringLiteral("user_id"), userId)
        .in(QStringLiteral("task_id"), BackendPayload::filterValues(taskIds));
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.listOf<TaskView>();
}

QCoro::Task<> TaskViewRepository::markRead(QUuid userId, QList<QUuid> taskIds, Timestamp readAt)
{
    if (taskIds.isEmpty())
        co_return;
    Json rows = Json::array();
    for (const QUuid &taskId : taskIds) {
        Json row = Json::object();
        row["user_id"] = BackendPayload::uuid(userId);
        row["task_id"] = BackendPayload::uuid(taskId);
        row["last_read_at"] = BackendPayload::date(readAt);
        rows.push_back(std::move(row));
    }
    TableQuery query = m_client.from(taskViewsTable);
    // The conflict target is the user_id,task_id pair, so a pair that already has a row is updated
    // in place. The returned representation is awaited but not used.
    query.upsert(std::move(rows), QStringLiteral("user_id,task_id")).returning(Returning::Representation);
    co_await m_client.rest().execute(query);
}
