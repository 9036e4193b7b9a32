/*
 * Sends the completer lookup to the web application and decodes the answer. fetchActors()
 * normalizes the ids with requestIds(), enforces the limit, and answers an empty list without any
 * request when no ids remain. requireSignedIn() runs before the POST and again after it, so an
 * account switch during the request throws accountChanged instead of returning actors fetched for
 * the other user.
 */
#include "services/tasks/TaskCompletionActorAPIService.h"

#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendError.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/UuidText.h"
#include "services/tasks/TaskCompletionActorServiceError.h"

#include <QtCore/QSet>

#include <algorithm>

using zelvor::backend::BackendError;

TaskCompletionActorAPIService::TaskCompletionActorAPIService(zelvor::backend::BackendClient &client) : m_client(client)
{
}

QStringList TaskCompletionActorAPIService::requestIds(const QList<QUuid> &actorIds)
{
    // Duplicates collapse before the limit is checked: 150 entries naming 80 distinct ids pass.
    const QSet<QUuid> distinct(actorIds.begin(), actorIds.end());
    QStringList ids;
    ids.reserve(distinct.size());
    for (const QUuid &id : distinct)
        ids.append(UuidText::upper(id));
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<TaskCompletionActor> TaskCompletionActorAPIService::decodeActors(const Json &body)
{
    const JsonObjectReader r(body, TimestampFormat::backendText);
    return r.required<QList<TaskCompletionActor>>("actors");
}

QCoro::Task<> TaskCompletionActorAPIService::requireSignedIn(QUuid userId)
{
    const auto session = co_await m_client.auth().session();
    if (session.user.id != userId)
        throw TaskCompletionActorServiceError(TaskCompletionActorServiceError::Kind::accountChanged);
}

QCoro::Task<QList<TaskCompletionActor>> TaskCompletionActorAPIService::fetchActors(QList<QUuid> actorIds, QUuid userId)
{
    const QStringList ids = requestIds(actorIds);
    // The limit is checked before the empty case and before the session is read.
    if (ids.size() > maximumActorIds)
        throw TaskCompletionActorServiceError(TaskCompletionActorServiceError::Kind::tooManyActorIds);
    if (ids.isEmpty())
        co_return {};
    co_await requireSignedIn(userId);

    Json body = Json::object();
    Json list = Json::array();
    for (const QString &id : ids)
        list.push_back(id.toStdString());
    body["actorIds"] = std::move(list);
    Json answer;
    try {
        answer = co_await m_client.webApp().send("POST", QStringLiteral("api/task-completion-actors"), body);
    } catch (const BackendError &error) {
        // An answer with an error status is not read, whatever its body says.
        if (error.httpStatus() != 0)
            throw TaskCompletionActorServiceError(TaskCompletionActorServiceError::Kind::invalidResponse);
        // A BackendError without an HTTP status propagates unchanged.
        throw;
    }
    co_await requireSignedIn(userId);
    co_return decodeActors(answer);
}
