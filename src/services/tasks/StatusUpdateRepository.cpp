/*
 * Reads and writes the status_updates table through the backend client's REST queries. The simple
 * reads issue one query each and fold the rows on the client: a task's updates newest first,
 * per-task counts and per-task latest times. fetchLatestUpdates makes two chunked passes: it first
 * reads only id, task and time for every update of the given tasks and picks each task's newest
 * with latestIndex, then fetches just those full rows by id. Creating sets the status, editing
 * trims the text and stamps updated_at from the clock, and deleting checks the exact count through
 * confirmWrite before mapping it to StatusUpdateRepositoryError.
 */
#include "services/tasks/StatusUpdateRepository.h"

#include "platform/async/WhenAllOrCancel.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/SystemClock.h"
#include "platform/foundation/UuidText.h"
#include "services/tasks/BackendPayload.h"
#include "services/tasks/RowList.h"
#include "services/tasks/StatusUpdateRepositoryError.h"
#include "services/tasks/WriteConfirmation.h"

using zelvor::async::CancellationToken;
using zelvor::backend::CountMethod;
using zelvor::backend::RestResponse;
using zelvor::backend::Returning;
using zelvor::backend::SortDirection;
using zelvor::backend::TableQuery;

namespace {

// chunkSize is the number of ids per request and chunksPerBatch the number of requests in flight
// at once; 950 ids make 10 chunks (nine of 100, one of 50), run as batches of 4, 4 and 2.
constexpr auto statusUpdatesTable = "status_updates";
constexpr qsizetype chunkSize = 100;
constexpr std::size_t chunksPerBatch = 4;

// Shared decoder for full rows, used by fetchUpdates, the second pass of fetchLatestUpdates,
// createUpdate and updateMessage, always with backend text timestamps.
StatusUpdate decodeUpdate(const JsonView &row)
{
    return StatusUpdate::fromJson(row, TimestampFormat::backendText);
}

// Strictly newer: a later time, or an equal time and a larger id text.
bool isNewer(const StatusUpdateRepository::LatestIndexRow &row, const StatusUpdateRepository::LatestIndexRow &entry)
{
    // A missing creation time becomes the smallest representable instant, so any dated row beats
    // an undated one.
    const Timestamp rowTime = row.createdAt.value_or(Timestamp::fromMicros(std::numeric_limits<qint64>::min()));
    const Timestamp entryTime = entry.createdAt.value_or(Timestamp::fromMicros(std::numeric_limits<qint64>::min()));
    if (rowTime != entryTime)
        return rowTime > entryTime;
    // Only reached on equal times (two missing times count as equal), so the comparison stays
    // total and the winner does not depend on which row came first.
    return UuidText::upper(row.id) > UuidText::upper(entry.id);
}

} // namespace

// A null clock falls back to SystemClock; only updateMessage reads the clock.
StatusUpdateRepository::StatusUpdateRepository(zelvor::backend::BackendClient &client,
                                               std::shared_ptr<const Clock> clock)
    : m_client(client), m_clock(clock ? std::move(clock) : std::make_shared<SystemClock>())
{
}

QCoro::Task<QList<StatusUpdate>> StatusUpdateRepository::fetchUpdates(QUuid taskId)
{
    // A single unchunked request for one task, sorted created_at descending so the first element
    // is the newest update.
    TableQuery query = m_client.from(statusUpdatesTable);
    query.select().eq(QStringLiteral("task_id"), taskId).order(QStringLiteral("created_at"), SortDirection::Descending);
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return rowList(response.rows(decodeUpdate));
}

QCoro::Task<QHash<QUuid, int>> StatusUpdateRepository::fetchUpdateCounts(QList<QUuid> taskIds)
{
    // An empty list returns an empty hash without a request.
    if (taskIds.isEmpty())
        co_return {};
    TableQuery query = m_client.from(statusUpdatesTable);
    // Only task_id is selected; the rows are counted on the client, so a task with no updates is
    // absent from the hash rather than mapped to 0.
    query.select(QStringLiteral("task_id")).in(QStringLiteral("task_id"), BackendPayload::filterValues(taskIds));
    const RestResponse response = co_await m_client.rest().execute(query);
    const auto rows = response.rows([](const JsonView &row) {
        return JsonObjectReader(row, TimestampFormat::backendText).optional<QUuid>("task_id");
    });
    QHash<QUuid, int> counts;
    for (const auto &taskId : rows) {
        // Rows whose task_id is missing are skipped and not counted.
        if (taskId)
            ++counts[*taskId];
    }
    co_return counts;
}

QCoro::Task<QHash<QUuid, Timestamp>> StatusUpdateRepository::fetchLatestUpdateTimes(QList<QUuid> taskIds)
{
    if (taskIds.isEmpty())
        co_return {};
    TableQuery query = m_client.from(statusUpdatesTable);
    query.select(QStringLiteral("task_id,created_at"))
        .in(QStringLiteral("task_id"), BackendPayload::filterValues(taskIds));
    const RestResponse response = co_await m_client.rest().execute(query);
    const auto rows = response.rows([](const JsonView &row) {
        const JsonObjectReader r(row, TimestampFormat::backendText);
        return std::pair(r.optional<QUuid>("task_id"), r.optional<Timestamp>("created_at"));
    });
    QHash<QUuid, Timestamp> latest;
    for (const auto &[taskId, createdAt] : rows) {
        // A row lacking either field is ignored; a task whose rows all lack a time is left out of
        // the result.
        if (!taskId || !createdAt)
            continue;
        auto found = latest.find(*taskId);
        // Keeps the maximum per task: rows (t1, 10:00) and (t1, 09:00) in any order leave t1 at
        // 10:00; ties need no rule because only the time is kept.
        if (found == latest.end())
            latest.insert(*taskId, *createdAt);
        else if (*createdAt > *found)
            *found = *createdAt;
    }
    co_return latest;
}

QList<QList<QUuid>> StatusUpdateRepository::chunks(const QList<QUuid> &ids, qsizetype size)
{
    // size must be above zero, because the loop advances by it; an empty ids list gives an empty
    // result.
    QList<QList<QUuid>> result;
    for (qsizetype start = 0; start < ids.size(); start += size)
        result.append(ids.mid(start, size));
    return result;
}

// Returns the rows of every chunk; one token covers every request, so a cancel or a first failure
// ends the whole read.
template <typename Row, typename Decode>
QCoro::Task<QList<Row>> StatusUpdateRepository::chunkedRead(QList<QUuid> ids, QString columns, QString filterColumn,
                                                            Decode decode, CancellationToken token)
{
    const QList<QList<QUuid>> all = chunks(ids, chunkSize);
    QList<Row> collected;
    // Batches run one after another: the next batch starts only once every chunk of the current
    // one has returned.
    for (qsizetype batchStart = 0; batchStart < all.size(); batchStart += chunksPerBatch) {
        const QList<QList<QUuid>> batch = all.mid(batchStart, chunksPerBatch);
        std::vector<QList<QUuid>> items(batch.begin(), batch.end());
        // The captures by reference point into this coroutine's frame, which stays alive while
        // mapAllOrCancel awaits every chunk of the batch.
        auto readChunk = [this, &columns, &filterColumn, &decode](
                             const QList<QUuid> &chunk, CancellationToken childToken) -> QCoro::Task<std::vector<Row>> {
            TableQuery query = m_client.from(statusUpdatesTable);
            query.select(columns).in(filterColumn, BackendPayload::filterValues(chunk));
            // Each request gets the child token, so cancelling the batch also aborts the requests
            // still running.
            const RestResponse response = co_await m_client.rest().execute(query, childToken);
            co_return response.rows(decode);
        };
        const auto results = co_await zelvor::async::mapAllOrCancel(token, std::move(items), readChunk);
        // Results are appended in the order mapAllOrCancel returns them, batch after batch.
        for (const auto &rows : results)
            collected.append(QList<Row>(rows.begin(), rows.end()));
    }
    co_return collected;
}

QHash<QUuid, StatusUpdateRepository::LatestIndexRow>
StatusUpdateRepository::latestIndex(const QList<LatestIndexRow> &rows)
{
    QHash<QUuid, LatestIndexRow> index;
    for (const LatestIndexRow &row : rows) {
        // Rows with no task id cannot be indexed and are skipped.
        if (!row.taskId)
            continue;
        auto found = index.find(*row.taskId);
        // The first row seen for a task seeds the entry; a later row replaces it only when isNewer
        // says it is strictly newer.
        if (found == index.end())
            index.insert(*row.taskId, row);
        else if (isNewer(row, *found))
            *found = row;
    }
    return index;
}

QCoro::Task<StatusUpdateRepository::LatestUpdates> StatusUpdateRepository::fetchLatestUpdates(QList<QUuid> taskIds,
                                                                                              CancellationToken token)
{
    // An empty list returns an empty result without any request.
    if (taskIds.isEmpty())
        co_return LatestUpdates{};
    // First pass: the light columns of every update of every given task, filtered on task_id.
    const QList<LatestIndexRow> indexRows = co_await chunkedRead<LatestIndexRow>(
        taskIds, QStringLiteral("id,task_id,created_at"), QStringLiteral("task_id"),
        [](const JsonView &row) {
            const JsonObjectReader r(row, TimestampFormat::backendText);
            return LatestIndexRow{r.required<QUuid>("id"), r.optional<QUuid>("task_id"),
                                  r.optional<Timestamp>("created_at")};
        },
        token);
    const QHash<QUuid, LatestIndexRow> index = latestIndex(indexRows);

    LatestUpdates result;
    QList<QUuid> latestIds;
    // One id per task, for that task's newest update; a timestamp is recorded only when that
    // update has a creation time, so a task can have a row but no timestamp.
    for (auto it = index.cbegin(); it != index.cend(); ++it) {
        latestIds.append(it->id);
        if (it->createdAt)
            result.timestamps.insert(it.key(), *it->createdAt);
    }
    // No task had any update, so the second pass is skipped.
    if (latestIds.isEmpty())
        co_return result;
    // Second pass filters on id rather than task_id, so it fetches exactly one full row per task
    // instead of its whole history.
    const QList<StatusUpdate> rows = co_await chunkedRead<StatusUpdate>(
        latestIds, QStringLiteral("id,task_id,calendar_item_id,user_id,status,message,created_at,updated_at"),
        QStringLiteral("id"), decodeUpdate, token);
    for (const StatusUpdate &row : rows) {
        // Keyed by the fetched row's own task id; a row without one is dropped.
        if (row.taskId)
            result.rows.insert(*row.taskId, row);
    }
    co_return result;
}

QCoro::Task<StatusUpdate> StatusUpdateRepository::createUpdate(QUuid taskId, QUuid userId, QString message)
{
    // The status is always "in_progress" and the message is sent as given, untrimmed, unlike in
    // updateMessage.
    Json payload = Json::object();
    payload["task_id"] = BackendPayload::uuid(taskId);
    payload["user_id"] = BackendPayload::uuid(userId);
    payload["status"] = "in_progress";
    payload["message"] = BackendPayload::text(message);
    TableQuery query = m_client.from(statusUpdatesTable);
    // single() with a representation return makes the backend answer with the inserted row, which
    // becomes the result.
    query.insert(std::move(payload)).returning(Returning::Representation).select().single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row(decodeUpdate);
}

QCoro::Task<StatusUpdate> StatusUpdateRepository::updateMessage(QUuid updateId, QString message)
{
    // The trimmed text is both what is checked for blankness and what is stored.
    const QString trimmed = message.trimmed();
    if (trimmed.isEmpty())
        throw StatusUpdateRepositoryError(StatusUpdateRepositoryError::Kind::emptyMessage);
    Json patch = Json::object();
    patch["message"] = BackendPayload::text(trimmed);
    // updated_at comes from the injected clock, not from the backend.
    patch["updated_at"] = BackendPayload::date(m_clock->now());
    TableQuery query = m_client.from(statusUpdatesTable);
    query.update(std::move(patch)).eq(QStringLiteral("id"), updateId).returning(Returning::Representation).select();
    const RestResponse response = co_await m_client.rest().execute(query);
    const auto rows = response.rows(decodeUpdate);
    // No row back means the id matched nothing the backend would change; with several rows only
    // the first is returned.
    if (rows.empty())
        throw StatusUpdateRepositoryError(StatusUpdateRepositoryError::Kind::editMatchedNothing);
    co_return rows.front();
}

QCoro::Task<> StatusUpdateRepository::deleteUpdate(QUuid updateId)
{
    TableQuery query = m_client.from(statusUpdatesTable);
    // A minimal return with an exact count gives just the number of deleted rows, which
    // confirmWrite classifies.
    query.remove().eq(QStringLiteral("id"), updateId).returning(Returning::Minimal).count(CountMethod::Exact);
    const RestResponse response = co_await m_client.rest().execute(query);
    // An unconfirmed count becomes deleteUnconfirmed and too few matched rows become
    // updateAlreadyGone; only a confirmed delete returns normally.
    switch (confirmWrite(response.count)) {
    case WriteConfirmation::unconfirmed:
        throw StatusUpdateRepositoryError(StatusUpdateRepositoryError::Kind::deleteUnconfirmed);
    case WriteConfirmation::matchedTooFew:
        throw StatusUpdateRepositoryError(StatusUpdateRepositoryError::Kind::updateAlreadyGone);
    case WriteConfirmation::confirmed:
        break;
    }
}
