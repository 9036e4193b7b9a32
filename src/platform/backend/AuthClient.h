#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/SharedTask.h"
#include "platform/backend/AuthChangeEvent.h"
#include "platform/backend/AuthSession.h"
#include "platform/backend/BackendClientOptions.h"
#include "platform/backend/PkceCode.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include <QObject>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>

class Clock;

namespace zelvor::backend {

class AuthSessionStore;
class BackendTransport;
struct HttpRequestDescription;

// The auth service at "<project>/auth/v1": one session per client, persisted in the session
// store, renewed before it expires (one renewal at a time, shared by every caller that needs
// it), and reported through authStateChanged. All of it lives on the thread of the object.
class AuthClient : public QObject {
    Q_OBJECT
public:
    AuthClient(BackendTransport *transport, QUrl authBaseUrl, AuthOptions options, AuthSessionStore *store,
               std::shared_ptr<const Clock> clock, QObject *parent = nullptr);
    ~AuthClient() override;

    // Restores the stored session and then reports InitialSession. Runs once; later calls do nothing.
    void start();
    bool isInitialized() const { return m_initialized; }
    QCoro::Task<void> waitUntilInitialized();

    // The session as held now, possibly expired; none when signed out.
    const std::optional<AuthSession> &currentSession() const { return m_session; }

    // The session, renewed first when it is about to expire. Throws BackendError
    // (SessionMissing) when nobody is signed in, or the renewal's error.
    QCoro::Task<AuthSession> session();
    // The access token for a request: the session's (renewed when needed), none when signed out.
    QCoro::Task<std::optional<QString>> accessTokenForRequest();

    QCoro::Task<AuthSession> signInWithPassword(const QString &email, const QString &password,
                                                async::CancellationToken token = {});
    // Renews the session now. Concurrent callers share one request.
    QCoro::Task<AuthSession> refreshSession();
    // Ends sessions at the auth service, then (except for Others) forgets the local session.
    // A transport failure leaves the session in place and throws.
    QCoro::Task<void> signOut(SignOutScope scope = SignOutScope::Local);
    // Forgets this device's session without asking the auth service (the account is gone, or
    // the service could not confirm a sign-out that must happen anyway).
    QCoro::Task<void> forgetLocalSession();
    // The signed-in user as the auth service knows it now.
    QCoro::Task<AuthUser> user();
    // Changes the signed-in user's attributes ({"email"}, {"password"}, {"data": {...}}).
    QCoro::Task<AuthUser> updateUser(nlohmann::ordered_json attributes);

    // Starts a code flow: the challenge to send; the verifier is kept for the exchange.
    PkceCode beginPkceFlow();
    QCoro::Task<AuthSession> exchangeCodeForSession(const QString &authCode);

    const AuthOptions &options() const { return m_options; }

    HttpRequestDescription passwordGrantRequest(const QString &email, const QString &password) const;
    HttpRequestDescription refreshGrantRequest(const QString &refreshToken) const;
    HttpRequestDescription logoutRequest(const QString &accessToken, SignOutScope scope) const;

Q_SIGNALS:
    void authStateChanged(zelvor::backend::AuthChangeEvent event,
                          const std::optional<zelvor::backend::AuthSession> &session);
    void initialized();

private:
    QCoro::Task<void> initialize();
    QCoro::Task<AuthSession> performRefresh(QString refreshToken, quint64 generation);
    QCoro::Task<void> autoRefresh();
    QCoro::Task<AuthSession> requestSession(HttpRequestDescription spec, async::CancellationToken token);
    QCoro::Task<void> adoptSession(AuthSession session, AuthChangeEvent event);
    QCoro::Task<void> forgetSession();
    QCoro::Task<void> persist();
    void scheduleAutoRefresh();
    qint64 nowSeconds() const;
    HttpRequestDescription post(const QString &path, const QString &query, const nlohmann::ordered_json &body) const;

    BackendTransport *m_transport;
    QUrl m_baseUrl;
    AuthOptions m_options;
    AuthSessionStore *m_store;
    std::shared_ptr<const Clock> m_clock;
    std::optional<AuthSession> m_session;
    // Bumped on every sign-in and sign-out, so a renewal that finishes late never revives a
    // session that was replaced or ended meanwhile.
    quint64 m_generation = 0;
    bool m_started = false;
    bool m_initialized = false;
    async::SharedTask<AuthSession> m_refreshFlight;
    QTimer m_refreshTimer;
    int m_refreshRetries = 0;
    std::optional<QString> m_pkceVerifier;
};

} // namespace zelvor::backend
