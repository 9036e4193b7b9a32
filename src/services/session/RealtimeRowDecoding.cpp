#include "services/session/RealtimeRowDecoding.h"

#include "platform/foundation/UuidText.h"
#include "platform/logging/LogFormat.h"

using zelvor::backend::PostgresChange;

std::optional<QUuid> RealtimeRowDecoding::uuidText(const Json &record, const char *key)
{
    if (!record.is_object())
        return std::nullopt;
    const auto found = record.find(key);
    if (found == record.end() || !found->is_string())
        return std::nullopt;
    return UuidText::parse(std::string_view(found->get_ref<const std::string &>()));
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

RealtimeRowDecoding::NotificationKind RealtimeRowDecoding::classifyNotification(const Json &record, const QUuid &userId)
{
    const auto isNull = [&](const char *key) {
        const auto found = record.find(key);
        return found != record.end() && found->is_null();
    };
    if (!record.is_object() || uuidText(record, "user_id") != userId || !isNull("task_id") || !isNull("project_id"))
        return NotificationKind::ordinary;
    const auto dedupe = record.find("dedupe_key");
    if (dedupe == record.end() || !dedupe->is_string()
        || !dedupe->get_ref<const std::string &>().starts_with("access-revoked:"))
        return NotificationKind::ordinary;
    return NotificationKind::accessRevocation;
}
