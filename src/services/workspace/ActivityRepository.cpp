/*
 * Reads "activity_log" rows newest first by created_at and caps them at `limit`. fetchRecent reads
 * every target type, and fetchForTask keeps only rows about one task. Both decode the whole result
 * with listOf.
 */
#include "services/workspace/ActivityRepository.h"

#include "platform/backend/BackendClient.h"

using zelvor::backend::RestResponse;
using zelvor::backend::SortDirection;

namespace {

} // namespace

ActivityRepository::ActivityRepository(zelvor::backend::BackendClient &client) : m_client(client)
{
}

QCoro::Task<QList<ActivityEvent>> ActivityRepository::fetchRecent(int limit)
{
    auto query = m_client.from(QStringLiteral("activity_log"));
    query.select().order(QStringLiteral("created_at"), SortDirection::Descending).limit(limit);
    co_return (co_await m_client.rest().execute(query)).listOf<ActivityEvent>();
}

QCoro::Task<QList<ActivityEvent>> ActivityRepository::fetchForTask(QUuid taskId, int limit)
{
    auto query = m_client.from(QStringLiteral("activity_log"));
    // The target type is matched as the literal text "task", together with the task's id.
    query.select()
        .eq(QStringLiteral("target_type"), QStringLiteral("task"))
        .eq(QStringLiteral("target_id"), taskId)
        .order(QStringLiteral("created_at"), SortDirection::Descending)
        .limit(limit);
    co_return (co_await m_client.rest().execute(query)).listOf<ActivityEvent>();
}
