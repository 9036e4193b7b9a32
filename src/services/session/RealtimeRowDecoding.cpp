/*
 * Turns realtime Postgres change rows into task and pipeline-working events, and sorts
 * notification inserts by kind. Deletes are rebuilt from the old record's key columns alone.
 * Inserts and updates are fully decoded through decodeRow, which logs and drops rows that fail.
 * All lookups go through member, so a record that is not an object yields no value.
 */
#include "services/session/RealtimeRowDecoding.h"

#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/LogFormat.h"

using zelvor::backend::PostgresChange;

namespace {

// The value under `key` when `record` is an object holding it.
std::optional<JsonView> member(const JsonView &record, std::string_view key)
{
    // Anything other than a JSON object gives none rather than being handed to the object reader.
    if (!record.isObject())
        return std::nullopt;
    return JsonObjectReader(record, TimestampFormat::realtime).find(key);
}

} // namespace

std::optional<QUuid> RealtimeRowDecoding::uuidText(const JsonView &record, const char *key)
{
    const std::optional<JsonView> value = member(record, key);
    // A missing key, JSON null or a non-string value gives none; a string is left to
    // UuidText::parse.
    if (!value || !value->isString())
        return std::nullopt;
    return UuidText::parse(value->stringValue());
}

void RealtimeRowDecoding::logFailure(const char16_t *failureMessage, const char *description,
                                     const QLoggingCategory &log)
{
    qCCritical(log).noquote() << zelvor::logging::formatLogMessage(QStringView(failureMessage),
                                                                   {QString::fromUtf8(description)});
}

std::optional<TaskRealtimeEvent> RealtimeRowDecoding::taskEvent(const PostgresChange &change,
                                                                const QLoggingCategory &log)
{
    // A delete is built from the old record's id column alone; an old record without a readable id
    // is dropped without logging.
    if (change.type == PostgresChange::Type::Delete) {
        if (const auto id = uuidText(change.oldRecord, "id"))
            return TaskRealtimeEvent::deleted(*id);
        return std::nullopt;
    }
    if (auto task = decodeRow<TaskItem>(change.record, u"realtime decode failed: %{public}s", log))
        return TaskRealtimeEvent::upserted(std::move(*task));
    return std::nullopt;
}

std::optional<PipelineWorkingRealtimeEvent> RealtimeRowDecoding::pipelineWorkingEvent(const PostgresChange &change,
                                                                                      const QLoggingCategory &log)
{
    // Both key columns must be present; if either is missing, the delete is dropped silently.
    if (change.type == PostgresChange::Type::Delete) {
        const auto taskId = uuidText(change.oldRecord, "task_id");
        if (!taskId)
            return std::nullopt;
        const auto userId = uuidText(change.oldRecord, "user_id");
        if (!userId)
            return std::nullopt;
        return PipelineWorkingRealtimeEvent::deleted(*taskId, *userId);
    }
    if (auto working =
            decodeRow<TaskPipelineWorking>(change.record, u"working realtime decode failed: %{public}s", log))
        return PipelineWorkingRealtimeEvent::upserted(std::move(*working));
    return std::nullopt;
}

RealtimeRowDecoding::NotificationKind RealtimeRowDecoding::classifyNotification(const JsonView &record,
                                                                                const QUuid &userId)
{
    // True only when the key is present and JSON null; a missing key does not count as null.
    const auto isNull = [&](const char *key) {
        const std::optional<JsonView> value = member(record, key);
        return value && value->isNull();
    };
    // Only a row for this user with task_id and project_id both present and null can be a
    // revocation; anything else, including a missing column, is ordinary.
    if (!record.isObject() || uuidText(record, "user_id") != userId || !isNull("task_id") || !isNull("project_id"))
        return NotificationKind::ordinary;
    const std::optional<JsonView> dedupe = member(record, "dedupe_key");
    // The dedupe_key must be a string with this exact, case-sensitive prefix; a null or missing
    // key keeps the row ordinary.
    if (!dedupe || !dedupe->isString() || !dedupe->stringValue().starts_with("access-revoked:"))
        return NotificationKind::ordinary;
    return NotificationKind::accessRevocation;
}
