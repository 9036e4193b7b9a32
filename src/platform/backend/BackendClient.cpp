/*
 * Assembles the backend's service clients for one project URL and ties them together. The
 * constructor builds one transport shared by the REST, auth, storage and web-app clients, derives
 * each service URL from the project URL, and hands the auth client's token to the transport and to
 * realtime. Auth state changes then keep the realtime connection's token in step, and the
 * destructor tears down the parts that use the transport before it goes.
 */
#include "platform/backend/BackendClient.h"

#include "platform/backend/BackendDeployment.h"
#include "platform/backend/KeychainSessionStore.h"
#include "platform/foundation/SystemClock.h"

#include <QNetworkAccessManager>
#include <QPointer>

namespace zelvor::backend {

namespace {

QUrl serviceUrl(const QUrl &projectUrl, const QString &servicePath)
{
    // Trailing slashes are dropped before appending: a project path /base// with /auth/v1 gives
    // /base/auth/v1, and an empty service path gives just /base.
    QUrl url = projectUrl;
    QString path = projectUrl.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + servicePath);
    return url;
}

} // namespace

BackendClient::BackendClient(Endpoints endpoints, BackendClientOptions options, AuthSessionStore *sessionStore,
                             std::shared_ptr<const Clock> clock, QObject *parent)
    : QObject(parent), m_endpoints(std::move(endpoints)), m_options(std::move(options)),
      m_network(new QNetworkAccessManager(this))
{
    // One transport carries the public key and timeout for every REST, auth, storage and web-app
    // request.
    m_transport = std::make_unique<BackendTransport>(m_network, m_endpoints.publishableKey);
    m_transport->setTransferTimeoutMs(static_cast<int>(m_options.requestTimeout.count()));
    m_rest =
        std::make_unique<RestClient>(serviceUrl(m_endpoints.projectUrl, QStringLiteral("/rest/v1")), m_transport.get());
    m_auth = new AuthClient(m_transport.get(), serviceUrl(m_endpoints.projectUrl, QStringLiteral("/auth/v1")),
                            m_options.auth, sessionStore, std::move(clock), this);
    QUrl realtimeBase = m_endpoints.projectUrl;
    // Realtime gets the project URL with only its trailing slashes removed.
    realtimeBase.setPath(serviceUrl(m_endpoints.projectUrl, {}).path());
    m_realtime = new RealtimeClient(realtimeBase, m_endpoints.publishableKey, m_options.realtime, this);
    m_webApp = std::make_unique<WebAppClient>(m_endpoints.webAppBaseUrl, m_transport.get(), m_auth);

    QPointer<AuthClient> auth(m_auth);
    // The provider holds a guarded pointer, so once the auth client is deleted, requests go out
    // without a token instead of calling into it.
    const auto tokenProvider = [auth]() -> QCoro::Task<std::optional<QString>> {
        if (!auth)
            co_return std::nullopt;
        co_return co_await auth->accessTokenForRequest();
    };
    m_transport->setAccessTokenProvider(tokenProvider);
    m_realtime->setAccessTokenProvider(tokenProvider);
    connect(m_auth, &AuthClient::authStateChanged, this, &BackendClient::onAuthStateChanged);
    // Restoring starts from the event loop, so listeners connected right after construction
    // see the initial session.
    QMetaObject::invokeMethod(m_auth, &AuthClient::start, Qt::QueuedConnection);
}

BackendClient::BackendClient(Endpoints endpoints, BackendClientOptions options,
                             std::unique_ptr<AuthSessionStore> sessionStore, std::shared_ptr<const Clock> clock,
                             QObject *parent)
    : BackendClient(std::move(endpoints), std::move(options), sessionStore.get(), std::move(clock), parent)
{
    // Taken after delegating, so the store lives as long as this client; members are destroyed
    // only after the destructor body has deleted the auth client that uses the store.
    m_ownedStore = std::move(sessionStore);
}

std::unique_ptr<BackendClient> BackendClient::forDeployment(security::Keychain &keychain, QObject *parent)
{
    const BackendClientOptions options;
    auto store =
        std::make_unique<KeychainSessionStore>(keychain, options.auth.keychainService, options.auth.storageKey);
    return std::make_unique<BackendClient>(Endpoints{BackendDeployment::projectUrl(),
                                                     BackendDeployment::publishableKey(),
                                                     BackendDeployment::webAppBaseUrl()},
                                           options, std::move(store), std::make_shared<SystemClock>(), parent);
}

BackendClient::~BackendClient()
{
    // Wake every coroutine that waits on this client before its parts go away.
    m_realtime->disconnectSocket();
    m_transport->close();
    // Children (auth, realtime) go first: they refer to the transport.
    delete m_realtime;
    delete m_auth;
}

StorageBucket BackendClient::storage(const QString &bucket)
{
    // Each call returns a new bucket handle for the storage service, sharing this client's
    // transport.
    return StorageBucket(serviceUrl(m_endpoints.projectUrl, QStringLiteral("/storage/v1")), bucket, m_transport.get());
}

void BackendClient::onAuthStateChanged(AuthChangeEvent event, const std::optional<AuthSession> &session)
{
    // Any reported session, including an expired one given as the initial session, passes its
    // access token to realtime.
    if (session) {
        m_realtime->setAuth(session->accessToken);
        return;
    }
    m_realtime->setAuth(std::nullopt);
    // Only an actual sign-out may close the socket; an InitialSession without a session just
    // clears the token.
    if (event == AuthChangeEvent::SignedOut && m_options.realtime.disconnectOnSessionLoss)
        m_realtime->disconnectSocket();
}

} // namespace zelvor::backend

#include "moc_BackendClient.cpp"
