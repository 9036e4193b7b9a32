#pragma once

#include "services/tasks/TaskCompletionActorFetching.h"

#include <QtCore/QStringList>

namespace zelvor::backend {
class BackendClient;
}

// The client of the web application's "api/task-completion-actors": who is behind at most 100
// completer ids. Checks before sending and after the answer that the expected user is still the
// one signed in, so an answer never reaches another account.
class TaskCompletionActorAPIService final : public TaskCompletionActorFetching {
public:
    static constexpr int maximumActorIds = 100;

    explicit TaskCompletionActorAPIService(zelvor::backend::BackendClient &client);

    QCoro::Task<QList<TaskCompletionActor>> fetchActors(QList<QUuid> actorIds, QUuid userId) override;

    // The ids as sent: distinct, upper-case canonical text, ascending.
    static QStringList requestIds(const QList<QUuid> &actorIds);
    // Throws JsonDecodingError when "actors" is missing or an actor is malformed.
    static QList<TaskCompletionActor> decodeActors(const Json &body);

private:
    QCoro::Task<> requireSignedIn(QUuid userId);

    zelvor::backend::BackendClient &m_client;
};
