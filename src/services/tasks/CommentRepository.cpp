/*
 * Reads and writes the "comments" table through the backend client's query builder; each method
 * builds one query, awaits it and decodes the result into Comment values.
 */
#include "services/tasks/CommentRepository.h"

#include "platform/backend/BackendClient.h"
#include "services/tasks/BackendPayload.h"

using zelvor::backend::RestResponse;
using zelvor::backend::Returning;
using zelvor::backend::SortDirection;
using zelvor::backend::TableQuery;

namespace {
constexpr auto commentsTable = "comments";
}

CommentRepository::CommentRepository(zelvor::backend::BackendClient &client) : m_client(client)
{
}

QCoro::Task<QList<Comment>> CommentRepository::fetchComments(QUuid projectId, int limit)
{
    TableQuery query = m_client.from(commentsTable);
    // Sorting comes before the limit, so the cap keeps the newest rows: with limit 20, the 20
    // latest comments of the project come back.
    query.select()
        .eq(QStringLiteral("project_id"), projectId)
        .order(QStringLiteral("created_at"), SortDirection::Descending)
        .limit(limit);
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.listOf<Comment>();
}

QCoro::Task<Comment> CommentRepository::addComment(QUuid projectId, QUuid userId, QString content)
{
    Json payload = Json::object();
    payload["project_id"] = BackendPayload::uuid(projectId);
    payload["user_id"] = BackendPayload::uuid(userId);
    payload["content"] = BackendPayload::text(content);
    TableQuery query = m_client.from(commentsTable);
    // The payload sends no id or creation time; asking for the representation as a single row lets
    // the returned Comment carry the values the backend filled in.
    query.insert(std::move(payload)).returning(Returning::Representation).select().single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row([](const JsonView &row) { return Comment::fromJson(row); });
}
