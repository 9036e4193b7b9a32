#include "services/workspace/ActivityLogService.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/JsonValue.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/ExceptionText.h"
#include "platform/logging/LogFormat.h"

#include <QCoro/QCoroTask>

#include <QtCore/QPointer>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

// Runs on its own: nobody awaits it, and it ends by itself whatever happens. Every failure
// stays inside as one log line, so nothing escapes an unawaited task.
QCoro::Task<void> writeRow(QPointer<zelvor::backend::BackendClient> client, Json payload, QString action)
{
    std::exception_ptr failure;
    try {
        if (!client)
            throw std::runtime_error("the backend client is gone");
        auto query = client->from(QStringLiteral("activity_log"));
        query.insert(std::move(payload));
        co_await client->rest().execute(query);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qCCritical(AppLog::activityLog()).noquote()
            << formatLogMessage(u"%{public}s failed: %{public}s", {action, zelvor::logging::exceptionText(failure)});
    }
}

} // namespace

ActivityLogService::ActivityLogService(zelvor::backend::BackendClient &client) : m_client(client)
{
}

Json ActivityLogService::insertPayload(const QUuid &userId, const QString &action, ActivityEvent::TargetType targetType,
                                       const QUuid &targetId, const QString &targetName)
{
    constexpr auto format = TimestampFormat::backendText;
    Json row = Json::object();
    row["user_id"] = JsonValue<QUuid>::encode(userId, format);
    row["action"] = action.toStdString();
    row["target_type"] = std::string(rawValue(targetType));
    row["target_id"] = JsonValue<QUuid>::encode(targetId, format);
    row["target_name"] = targetName.toStdString();
    return row;
}

void ActivityLogService::log(const QUuid &userId, const QString &action, ActivityEvent::TargetType targetType,
                             const QUuid &targetId, const QString &targetName)
{
    // The task starts at once and runs until its request is answered; letting go of its handle
    // does not stop it.
    writeRow(QPointer<zelvor::backend::BackendClient>(&m_client),
             insertPayload(userId, action, targetType, targetId, targetName), action);
}
