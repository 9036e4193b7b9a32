/*
 * Builds and runs every query on the "cycle_trackers" table. Inserts and configuration edits read
 * the stored row back, while progress writes and deletes ask only for an exact row count and turn
 * a missing or short count into RowWriteError. Edits and progress writes stamp updated_at from the
 * injected clock. updateProgressIfUnchanged adds the old period and count as filters, so the write
 * becomes a compare-and-set that reports a lost race as false.
 */
#include "services/tasks/CycleTrackerRepository.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/RawValueTraits.h"
#include "platform/foundation/SystemClock.h"
#include "services/tasks/BackendPayload.h"
#include "services/tasks/RowWriteError.h"
#include "services/tasks/WriteConfirmation.h"

using zelvor::backend::CountMethod;
using zelvor::backend::RestResponse;
using zelvor::backend::Returning;
using zelvor::backend::TableQuery;

namespace {

constexpr auto cycleTrackersTable = "cycle_trackers";

// An absent weekday becomes Json null, so the column is written as empty rather than left out of
// the payload.
Json optionalNumber(const std::optional<qint64> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

CycleTracker decodeTracker(const JsonView &row)
{
    return CycleTracker::fromJson(row);
}

} // namespace

// Every listed column is written, and monthly_due_day and pace_per_week are always null, so a new
// row never takes column defaults for these.
Json CycleTrackerRepository::InsertPayload::toJson() const
{
    Json payload = Json::object();
    payload["id"] = BackendPayload::uuid(id);
    payload["project_id"] = BackendPayload::uuid(projectId);
    payload["name"] = BackendPayload::text(name);
    payload["unit_label"] = BackendPayload::text(unitLabel);
    payload["target"] = target;
    payload["cycle"] = std::string(rawValue(cycle));
    payload["monthly_due_day"] = nullptr;
    payload["monthly_checkpoint_weekday"] = optionalNumber(monthlyCheckpointWeekday);
    payload["weekly_due_weekday"] = optionalNumber(weeklyDueWeekday);
    payload["current_period_start"] = BackendPayload::text(currentPeriodStart);
    payload["current_count"] = currentCount;
    payload["assignee_ids"] = BackendPayload::uuids(assigneeIds);
    payload["pace_enabled"] = paceEnabled;
    payload["pace_per_week"] = nullptr;
    payload["position"] = position;
    return payload;
}

Json CycleTrackerRepository::Configuration::toJson(Timestamp updatedAt) const
{
    Json payload = Json::object();
    payload["name"] = BackendPayload::text(name);
    payload["unit_label"] = BackendPayload::text(unitLabel);
    payload["target"] = target;
    payload["cycle"] = std::string(rawValue(cycle));
    payload["monthly_due_day"] = nullptr;
    payload["monthly_checkpoint_weekday"] = optionalNumber(monthlyCheckpointWeekday);
    payload["weekly_due_weekday"] = optionalNumber(weeklyDueWeekday);
    // The progress columns are set only when present, so an edit without them keeps the stored
    // period and count.
    if (currentPeriodStart)
        payload["current_period_start"] = BackendPayload::text(*currentPeriodStart);
    if (currentCount)
        payload["current_count"] = *currentCount;
    payload["assignee_ids"] = BackendPayload::uuids(assigneeIds);
    payload["pace_enabled"] = paceEnabled;
    payload["pace_per_week"] = nullptr;
    payload["updated_at"] = BackendPayload::date(updatedAt);
    return payload;
}

// Each optional is hashed as a fallback value plus a presence flag. An absent weekday hashes as
// (-1, false) and a stored -1 as (-1, true), so they differ, just as the defaulted operator==
// tells them apart.
size_t qHash(const CycleTrackerRepository::Configuration &c, size_t seed)
{
    return qHashMulti(seed, c.name, c.unitLabel, c.target, static_cast<int>(c.cycle),
                      c.monthlyCheckpointWeekday.value_or(-1), c.monthlyCheckpointWeekday.has_value(),
                      c.weeklyDueWeekday.value_or(-1), c.weeklyDueWeekday.has_value(),
                      c.currentPeriodStart.value_or(QString()), c.currentPeriodStart.has_value(),
                      c.currentCount.value_or(-1), c.currentCount.has_value(), c.assigneeIds, c.paceEnabled);
}

CycleTrackerRepository::CycleTrackerRepository(zelvor::backend::BackendClient &client,
                                               std::shared_ptr<const Clock> clock)
    : m_client(client), m_clock(clock ? std::move(clock) : std::make_shared<SystemClock>())
{
}

QCoro::Task<QList<CycleTracker>> CycleTrackerRepository::fetchAll()
{
    TableQuery query = m_client.from(cycleTrackersTable);
    query.select().order(QStringLiteral("position"));
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.listOf<CycleTracker>();
}

QCoro::Task<CycleTracker> CycleTrackerRepository::readBackOne(TableQuery query)
{
    // Representation with single makes the backend return the one written row, and that row is
    // decoded instead of the payload that was sent.
    query.returning(Returning::Representation).select().single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row(decodeTracker);
}

QCoro::Task<CycleTracker> CycleTrackerRepository::insertTracker(InsertPayload payload)
{
    TableQuery query = m_client.from(cycleTrackersTable);
    query.insert(payload.toJson());
    co_return co_await readBackOne(std::move(query));
}

QCoro::Task<CycleTracker> CycleTrackerRepository::updateConfiguration(QUuid id, Configuration configuration)
{
    TableQuery query = m_client.from(cycleTrackersTable);
    // updated_at comes from the clock when the request is built, not from the caller's
    // Configuration.
    query.update(configuration.toJson(m_clock->now())).eq(QStringLiteral("id"), id);
    co_return co_await readBackOne(std::move(query));
}

Json CycleTrackerRepository::progressPatch(const std::optional<QString> &currentPeriodStart,
                                           const std::optional<qint64> &currentCount, Timestamp updatedAt)
{
    // With both values absent the patch holds only updated_at, so the write still matches the row
    // and the count check can confirm it.
    Json patch = Json::object();
    if (currentPeriodStart)
        patch["current_period_start"] = BackendPayload::text(*currentPeriodStart);
    if (currentCount)
        patch["current_count"] = *currentCount;
    patch["updated_at"] = BackendPayload::date(updatedAt);
    return patch;
}

QCoro::Task<> CycleTrackerRepository::confirmedWrite(TableQuery query)
{
    // Minimal asks for no row body; the exact count is all that confirmWrite reads.
    query.returning(Returning::Minimal).count(CountMethod::Exact);
    const RestResponse response = co_await m_client.rest().execute(query);
    // A response with no count is unconfirmed, and too few matched rows means the filter hit
    // nothing, such as a row that is gone or was refused. Both become RowWriteError and differ
    // only in their kind.
    switch (confirmWrite(response.count)) {
    case WriteConfirmation::unconfirmed:
        throw RowWriteError(RowWriteError::Kind::unconfirmed);
    case WriteConfirmation::matchedTooFew:
        throw RowWriteError(RowWriteError::Kind::refused);
    case WriteConfirmation::confirmed:
        break;
    }
}

QCoro::Task<> CycleTrackerRepository::updateProgress(QUuid id, std::optional<QString> currentPeriodStart,
                                                     std::optional<qint64> currentCount)
{
    TableQuery query = m_client.from(cycleTrackersTable);
    query.update(progressPatch(currentPeriodStart, currentCount, m_clock->now())).eq(QStringLiteral("id"), id);
    co_await confirmedWrite(std::move(query));
}

QCoro::Task<bool> CycleTrackerRepository::updateProgressIfUnchanged(CycleTracker expected, QString currentPeriodStart,
                                                                    qint64 currentCount)
{
    TableQuery query = m_client.from(cycleTrackersTable);
    // The two extra filters make this a compare-and-set. If another writer moved the count from 3
    // to 4 after `expected` was read, the row no longer matches 3, nothing is updated and the
    // method returns false.
    query.update(progressPatch(currentPeriodStart, currentCount, m_clock->now()))
        .eq(QStringLiteral("id"), expected.id)
        .eq(QStringLiteral("current_period_start"), expected.currentPeriodStart)
        .eq(QStringLiteral("current_count"), expected.currentCount);
    query.returning(Returning::Minimal).count(CountMethod::Exact);
    const RestResponse response = co_await m_client.rest().execute(query);
    switch (confirmWrite(response.count)) {
    case WriteConfirmation::unconfirmed:
        throw RowWriteError(RowWriteError::Kind::unconfirmed);
    case WriteConfirmation::matchedTooFew:
        // A lost race is an expected outcome here, so it comes back as a value; only a missing
        // count still throws.
        co_return false;
    case WriteConfirmation::confirmed:
        break;
    }
    co_return true;
}

QCoro::Task<std::optional<CycleTracker>> CycleTrackerRepository::fetchTracker(QUuid id)
{
    TableQuery query = m_client.from(cycleTrackersTable);
    query.select().eq(QStringLiteral("id"), id);
    const RestResponse response = co_await m_client.rest().execute(query);
    const QList<CycleTracker> rows = response.listOf<CycleTracker>();
    // An empty result, whether the row is gone or not readable, becomes nullopt instead of an
    // error.
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return rows.first();
}

QCoro::Task<> CycleTrackerRepository::deleteTracker(QUuid id)
{
    TableQuery query = m_client.from(cycleTrackersTable);
    // Deletion goes through the same count check, so a delete that removes no row throws.
    query.remove().eq(QStringLiteral("id"), id);
    co_await confirmedWrite(std::move(query));
}
