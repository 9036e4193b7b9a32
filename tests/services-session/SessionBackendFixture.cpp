/*
 * Builds the demo-backend clients and signed-in state that the session tests share. Each factory
 * first calls ensureQtApp, so a Qt application exists before any client is made. Each client also
 * gets a fresh SystemClock and the shared testOptions.
 */
#include "SessionBackendFixture.h"

#include "platform/foundation/ApplicationIdentity.h"
#include "support/QtTestApp.h"

namespace session_testing {

using namespace zelvor::backend::testing;

QUuid signIn(BackendClient &client, const QString &role, int index)
{
    const auto &account = DemoBackend::personWithRole(role, index);
    // run drives the sign-in task to completion. The email and password come from DemoBackend's
    // person for the role and index, and only the user's id is kept.
    return run(client.auth().signInWithPassword(account.email, account.password)).user.id;
}

std::unique_ptr<BackendClient> serviceClient()
{
    ensureQtApp();
    // The service-role key is the key, and the backend URL serves as both the backend and the
    // web-app endpoint. No session store is passed.
    return std::make_unique<BackendClient>(
        BackendClient::Endpoints{DemoBackend::url(), DemoBackend::serviceRoleKey(), DemoBackend::url()}, testOptions(),
        nullptr, std::make_shared<SystemClock>());
}

std::unique_ptr<BackendClient> clientWithUnreachableWebApp(zelvor::backend::AuthSessionStore *store)
{
    ensureQtApp();
    return std::make_unique<BackendClient>(BackendClient::Endpoints{DemoBackend::url(), DemoBackend::anonKey(),
                                                                    QUrl(QStringLiteral("http://127.0.0.1:9"))},
                                           testOptions(), store, std::make_shared<SystemClock>());
}

void identifyApplication()
{
    ensureQtApp();
    // Identifier and version are process-wide, so they stay set for every later test in the same
    // process.
    ApplicationIdentity::setIdentifier(QStringLiteral("com.zelvor.test"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
}

} // namespace session_testing
