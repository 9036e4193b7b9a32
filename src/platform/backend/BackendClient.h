#pragma once

#include "platform/backend/AuthClient.h"
#include "platform/backend/AuthSessionStore.h"
#include "platform/backend/BackendClientOptions.h"
#include "platform/backend/BackendTransport.h"
#include "platform/backend/RealtimeClient.h"
#include "platform/backend/RestClient.h"
#include "platform/backend/StorageBucket.h"
#include "platform/backend/WebAppClient.h"

#include <QObject>
#include <QUrl>
#include <memory>

class Clock;
class QNetworkAccessManager;

namespace zelvor::security {
class Keychain;
}

namespace zelvor::backend {

class AuthSessionStore;

// The client of the hosted backend: auth, REST, realtime, storage and the web application's
// endpoints, sharing one session. The process creates one and everything uses it. Lives on
// the GUI thread.
class BackendClient : public QObject {
    Q_OBJECT
public:
    struct Endpoints {
        QUrl projectUrl;
        QByteArray publishableKey;
        QUrl webAppBaseUrl;
    };

    // The session store may be null (nothing persisted); the client does not own it.
    BackendClient(Endpoints endpoints, BackendClientOptions options, AuthSessionStore *sessionStore,
                  std::shared_ptr<const Clock> clock, QObject *parent = nullptr);
    // The same, owning its session store.
    BackendClient(Endpoints endpoints, BackendClientOptions options, std::unique_ptr<AuthSessionStore> sessionStore,
                  std::shared_ptr<const Clock> clock, QObject *parent = nullptr);

    // The process's client: the deployment's addresses and key, the product's fixed settings,
    // the session kept in the given keychain (which must outlive the client), the system clock.
    static std::unique_ptr<BackendClient> forDeployment(security::Keychain &keychain, QObject *parent = nullptr);
    ~BackendClient() override;

    const Endpoints &endpoints() const { return m_endpoints; }
    const BackendClientOptions &options() const { return m_options; }

    AuthClient &auth() { return *m_auth; }
    RestClient &rest() { return *m_rest; }
    RealtimeClient &realtime() { return *m_realtime; }
    WebAppClient &webApp() { return *m_webApp; }
    BackendTransport &transport() { return *m_transport; }

    TableQuery from(const QString &table) { return m_rest->from(table); }
    StorageBucket storage(const QString &bucket);
    RealtimeChannel *channel(const QString &name) { return m_realtime->channel(name); }
    QCoro::Task<void> removeChannel(RealtimeChannel *channel) { return m_realtime->removeChannel(channel); }

private:
    void onAuthStateChanged(AuthChangeEvent event, const std::optional<AuthSession> &session);

    Endpoints m_endpoints;
    BackendClientOptions m_options;
    QNetworkAccessManager *m_network;
    std::unique_ptr<BackendTransport> m_transport;
    std::unique_ptr<RestClient> m_rest;
    AuthClient *m_auth;
    RealtimeClient *m_realtime;
    std::unique_ptr<WebAppClient> m_webApp;
    std::unique_ptr<AuthSessionStore> m_ownedStore;
};

} // namespace zelvor::backend
