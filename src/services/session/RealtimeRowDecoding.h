#pragma once

#include "platform/backend/PostgresChange.h"
#include "platform/foundation/JsonView.h"
#include "services/session/PipelineWorkingRealtimeEvent.h"
#include "services/session/TaskRealtimeEvent.h"

#include <QLoggingCategory>
#include <QUuid>
#include <optional>

// The rules that turn one realtime row change into an event. Rows are decoded with the
// realtime feed's timestamp rule; a row that does not decode is logged once and dropped.
class RealtimeRowDecoding {
public:
    enum class NotificationKind { accessRevocation, ordinary };

    // The record's key holds UUID text (a JSON string in either letter case); none otherwise.
    static std::optional<QUuid> uuidText(const JsonView &record, const char *key);

    // Decodes the record as the row; on failure logs `failureMessage` (with "%{public}s" taking
    // the error's description) at error level and gives none.
    template <typename Row>
    static std::optional<Row> decodeRow(const JsonView &record, const char16_t *failureMessage,
                                        const QLoggingCategory &log);

    static std::optional<TaskRealtimeEvent> taskEvent(const zelvor::backend::PostgresChange &change,
                                                      const QLoggingCategory &log);
    static std::optional<PipelineWorkingRealtimeEvent>
    pipelineWorkingEvent(const zelvor::backend::PostgresChange &change, const QLoggingCategory &log);
    // An insert of "notifications" for `userId`: an access revocation or an ordinary notification.
    static NotificationKind classifyNotification(const JsonView &record, const QUuid &userId);

private:
    static void logFailure(const char16_t *failureMessage, const char *description, const QLoggingCategory &log);
};

template <typename Row>
std::optional<Row> RealtimeRowDecoding::decodeRow(const JsonView &record, const char16_t *failureMessage,
                                                  const QLoggingCategory &log)
{
    try {
        return Row::fromJson(record, TimestampFormat::realtime);
    } catch (const std::exception &error) {
        logFailure(failureMessage, error.what(), log);
        return std::nullopt;
    }
}
