#pragma once

// What the session services' tests against the local backend share: clients signed in as demo
// people, a client acting as the service role, and a recorder of the hand-offs the
// authentication service makes to the push service.

#include "platform-backend/BackendTestClients.h"

#include "services/session/AuthPushHandler.h"

#include <QStringList>

namespace session_testing {

using zelvor::backend::BackendClient;

// The demo person of the role ("pm" or "member"), signed in on the client; answers the user id.
QUuid signIn(BackendClient &client, const QString &role = QStringLiteral("pm"), int index = 0);

// A client whose requests carry the service role: it sees and changes every row.
std::unique_ptr<BackendClient> serviceClient();

// A client of the local backend whose web application lives where nobody answers.
std::unique_ptr<BackendClient> clientWithUnreachableWebApp(zelvor::backend::AuthSessionStore *store = nullptr);

// Makes the application identifiable, as the entry point does.
void identifyApplication();

class RecordingPushHandler : public AuthPushHandler {
public:
    QCoro::Task<void> handleSignedIn(QUuid userId) override
    {
        calls.append(QStringLiteral("signedIn ") + userId.toString(QUuid::WithoutBraces));
        co_return;
    }
    QCoro::Task<void> handleSignedOut() override
    {
        calls.append(QStringLiteral("signedOut"));
        co_return;
    }
    QCoro::Task<void> releaseDeviceToken(QUuid userId) override
    {
        calls.append(QStringLiteral("release ") + userId.toString(QUuid::WithoutBraces));
        if (failRelease)
            throw std::runtime_error("release refused");
        co_return;
    }

    QStringList calls;
    bool failRelease = false;
};

} // namespace session_testing
