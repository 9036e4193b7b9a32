/*
 * Reads and writes "tracker_steps" rows. Every column change builds a one-key patch and passes it
 * to updateOne, which updates the row matching the id and returns it as a TrackerStep. Due dates
 * are stored as local day keys and completion times as UTC millisecond text. The clock is read
 * only by setCompleted. deleteStep confirms itself from an exact row count.
 */
#include "services/tasks/TrackerStepRepository.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"
#include "services/tasks/BackendPayload.h"
#include "services/tasks/RowWriteError.h"
#include "services/tasks/WriteConfirmation.h"

using zelvor::backend::CountMethod;
using zelvor::backend::RestResponse;
using zelvor::backend::Returning;
using zelvor::backend::TableQuery;

namespace {

constexpr auto trackerStepsTable = "tracker_steps";

TrackerStep decodeStep(const JsonView &row)
{
    return TrackerStep::fromJson(row);
}

} // namespace

// A null clock is replaced by a SystemClock, so m_clock is never null when setCompleted reads it.
TrackerStepRepository::TrackerStepRepository(zelvor::backend::BackendClient &client, std::shared_ptr<const Clock> clock)
    : m_client(client), m_clock(clock ? std::move(clock) : std::make_shared<SystemClock>())
{
}

QString TrackerStepRepository::dayKey(Timestamp date, const QTimeZone &zone)
{
    return BackendPayload::dueDayKey(date, zone);
}

// The time goes through its millisecond value and is converted to UTC before formatting, so the
// 'Z' suffix holds whatever the local zone is, and precision stops at milliseconds.
QString TrackerStepRepository::completionTimestamp(Timestamp date)
{
    const QDateTime utc = Timestamp::fromMillis(date.millis()).toQDateTime(QTimeZone::utc());
    return utc.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

QCoro::Task<QList<TrackerStep>> TrackerStepRepository::fetchSteps(QList<QUuid> projectIds)
{
    // An empty project list returns an empty result without a request.
    if (projectIds.isEmpty())
        co_return {};
    TableQuery query = m_client.from(trackerStepsTable);
    query.select()
        .in(QStringLiteral("project_id"), BackendPayload::filterValues(projectIds))
        .order(QStringLiteral("project_id"))
        .order(QStringLiteral("position"));
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.listOf<TrackerStep>();
}

// Absent due and completion dates leave their keys out entirely. The setters below send null
// instead.
Json TrackerStepRepository::insertPayload(const QUuid &projectId, const QString &title, qint64 position,
                                          bool isCompleted, const std::optional<Timestamp> &dueDate,
                                          const std::optional<Timestamp> &completedAt)
{
    Json payload = Json::object();
    payload["project_id"] = BackendPayload::uuid(projectId);
    payload["title"] = BackendPayload::text(title);
    payload["position"] = position;
    payload["is_completed"] = isCompleted;
    if (dueDate)
        payload["due_date"] = BackendPayload::text(dayKey(*dueDate));
    if (completedAt)
        payload["completed_at"] = BackendPayload::text(completionTimestamp(*completedAt));
    return payload;
}

QCoro::Task<TrackerStep> TrackerStepRepository::insertStep(QUuid projectId, QString title, qint64 position,
                                                           bool isCompleted, std::optional<Timestamp> dueDate,
                                                           std::optional<Timestamp> completedAt)
{
    TableQuery query = m_client.from(trackerStepsTable);
    query.insert(insertPayload(projectId, title, position, isCompleted, dueDate, completedAt))
        .returning(Returning::Representation)
        .select()
        .single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row(decodeStep);
}

QCoro::Task<TrackerStep> TrackerStepRepository::updateOne(QUuid id, Json patch)
{
    TableQuery query = m_client.from(trackerStepsTable);
    // The row is matched on id alone, and single() expects exactly one row back in the
    // representation.
    query.update(std::move(patch)).eq(QStringLiteral("id"), id).returning(Returning::Representation).select().single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row(decodeStep);
}

QCoro::Task<TrackerStep> TrackerStepRepository::setCompleted(QUuid id, bool isCompleted)
{
    Json patch = Json::object();
    patch["is_completed"] = isCompleted;
    // Completing stamps the clock's current time. Un-completing sends null, so completed_at never
    // outlives the completion.
    patch["completed_at"] = isCompleted ? BackendPayload::text(completionTimestamp(m_clock->now())) : Json(nullptr);
    co_return co_await updateOne(id, std::move(patch));
}

QCoro::Task<TrackerStep> TrackerStepRepository::renameStep(QUuid id, QString title)
{
    Json patch = Json::object();
    patch["title"] = BackendPayload::text(title);
    co_return co_await updateOne(id, std::move(patch));
}

QCoro::Task<TrackerStep> TrackerStepRepository::setDueDate(QUuid id, std::optional<Timestamp> dueDate)
{
    Json patch = Json::object();
    patch["due_date"] = dueDate ? BackendPayload::text(dayKey(*dueDate)) : Json(nullptr);
    co_return co_await updateOne(id, std::move(patch));
}

QCoro::Task<TrackerStep> TrackerStepRepository::setCompletedAt(QUuid id, Timestamp completedAt)
{
    Json patch = Json::object();
    patch["completed_at"] = BackendPayload::text(completionTimestamp(completedAt));
    co_return co_await updateOne(id, std::move(patch));
}

QCoro::Task<> TrackerStepRepository::deleteStep(QUuid id)
{
    TableQuery query = m_client.from(trackerStepsTable);
    // Minimal returning leaves only the exact count. With confirmWrite's default of one expected
    // row, a count of 0 throws refused and a missing count throws unconfirmed.
    query.remove().eq(QStringLiteral("id"), id).returning(Returning::Minimal).count(CountMethod::Exact);
    const RestResponse response = co_await m_client.rest().execute(query);
    switch (confirmWrite(response.count)) {
    case WriteConfirmation::unconfirmed:
        throw RowWriteError(RowWriteError::Kind::unconfirmed);
    case WriteConfirmation::matchedTooFew:
        throw RowWriteError(RowWriteError::Kind::refused);
    case WriteConfirmation::confirmed:
        break;
    }
}
