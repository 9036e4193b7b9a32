#pragma once

#include "services/domain/ActivityLogWriter.h"

#include "platform/foundation/Json.h"

namespace zelvor::backend {
class BackendClient;
}

// Adds one row to "activity_log" per user action, without the caller waiting: log() starts the
// insert and returns at once. A failed insert leaves one error line in the "ActivityLog" log and
// nothing else; the caller never learns of it. GUI thread; each owner keeps its own instance
// around the one shared client, which must outlive the writes in flight.
class ActivityLogService final : public ActivityLogWriter {
public:
    explicit ActivityLogService(zelvor::backend::BackendClient &client);

    void log(const QUuid &userId, const QString &action, ActivityEvent::TargetType targetType, const QUuid &targetId,
             const QString &targetName) override;

    // The row as sent: every key present, none null; the backend adds "id" and "created_at".
    static Json insertPayload(const QUuid &userId, const QString &action, ActivityEvent::TargetType targetType,
                              const QUuid &targetId, const QString &targetName);

private:
    zelvor::backend::BackendClient &m_client;
};
