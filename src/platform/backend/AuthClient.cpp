/*
 * Keeps one auth-service session for the client and drives every change to it. start() runs
 * initialize(), which loads the stored session, may renew it, and then emits InitialSession; the
 * public calls wait for that first. Sign-in, renewal and sign-out all go through adoptSession() or
 * forgetSession(), which set m_session, reschedule the single-shot renewal timer, persist to the
 * store and emit authStateChanged. m_generation is bumped before each sign-in or sign-out so a
 * renewal finishing afterwards is dropped, and m_refreshFlight lets concurrent callers share one
 * renewal request.
 */
#include "platform/backend/AuthClient.h"

#include "platform/async/CancelledError.h"
#include "platform/async/RunToEnd.h"
#include "platform/backend/AuthSessionStore.h"
#include "platform/backend/BackendError.h"
#include "platform/backend/BackendTransport.h"
#include "platform/backend/ErrorResponse.h"
#include "platform/backend/SignalCondition.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/JsonDecodingError.h"

#include <QPointer>

#include <algorithm>

namespace zelvor::backend {

namespace {

// A renewal refused by the auth service (revoked or reused refresh token, deleted user) ends
// the session; anything else (no connection, a server fault) is worth another try.
bool refusesSession(const BackendError &error)
{
    // Only an Api error with status 400, 401, 403 or 404 counts as a refusal; a 500 or a transport
    // failure returns false, and autoRefresh() retries after it.
    return error.kind() == BackendError::Kind::Api
        && (error.httpStatus() == 400 || error.httpStatus() == 401 || error.httpStatus() == 403
            || error.httpStatus() == 404);
}

// Maps the scope to the value of the logout request's scope query parameter.
QString scopeText(SignOutScope scope)
{
    switch (scope) {
    case SignOutScope::Local:
        return QStringLiteral("local");
    case SignOutScope::Global:
        return QStringLiteral("global");
    case SignOutScope::Others:
        return QStringLiteral("others");
    }
    // Reached only for a value outside the three enumerators; it falls back to ending this
    // device's session.
    return QStringLiteral("local");
}

} // namespace

// The transport and store are not owned here; a null store means the session is kept in memory
// only, since initialize() and persist() skip it.
AuthClient::AuthClient(BackendTransport *transport, QUrl authBaseUrl, AuthOptions options, AuthSessionStore *store,
                       std::shared_ptr<const Clock> clock, QObject *parent)
    : QObject(parent), m_transport(transport), m_baseUrl(std::move(authBaseUrl)), m_options(std::move(options)),
      m_store(store), m_clock(std::move(clock))
{
    // Single-shot: each firing is followed by an explicit start from scheduleAutoRefresh() or from
    // the retry path in autoRefresh(), so at most one wake-up is pending.
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] { autoRefresh(); });
}

AuthClient::~AuthClient() = default;

qint64 AuthClient::nowSeconds() const
{
    // Whole seconds, truncated, to match the unit of the session's expiresAt.
    return m_clock->now().micros() / Timestamp::microsPerSecond;
}

void AuthClient::start()
{
    // Guards against a second initialize(), because waitUntilInitialized() calls start() every
    // time it has to wait.
    if (m_started)
        return;
    m_started = true;
    // Ends by signalling `initialized`, which waitUntilInitialized() waits for.
    async::runInBackground(initialize());
}

QCoro::Task<void> AuthClient::waitUntilInitialized()
{
    if (!m_initialized) {
        // Waiting can outlast the client; the guarded pointer tells afterwards whether it still
        // exists.
        QPointer<AuthClient> self(this);
        start();
        const std::function<bool()> done = [this] { return m_initialized; };
        // The condition reads m_initialized, which initialize() sets before it emits initialized.
        co_await waitForCondition(this, &AuthClient::initialized, done, std::chrono::milliseconds(-1));
        // The client was destroyed while waiting, so callers get a cancellation instead of
        // touching its members.
        if (!self)
            throw async::CancelledError();
    }
}

QCoro::Task<void> AuthClient::initialize()
{
    QPointer<AuthClient> self(this);
    // Stays empty when there is no store, no stored entry, or any load or parse failure, so each
    // of those starts signed out.
    std::optional<AuthSession> stored;
    if (m_store) {
        try {
            if (const auto bytes = co_await m_store->load()) {
                if (!self)
                    co_return;
                const auto json =
                    JsonView::parse(std::string_view(bytes->constData(), static_cast<size_t>(bytes->size())));
                // Decoding reuses fromJson(), so a stored entry needs the same keys as a token
                // answer: both tokens, the user and an expiry.
                stored = AuthSession::fromJson(json, m_clock->now());
            }
        } catch (...) {
            // An unreadable store or a damaged entry: start signed out.
        }
        if (!self)
            co_return;
    }
    m_session = stored;
    // Renews an expiring stored session before reporting it, unless the options ask to report the
    // stored session as it is; then an expired session goes out in InitialSession and the renewal
    // timer, when enabled, fires at once.
    if (m_session && m_session->needsRefresh(m_clock->now()) && !m_options.emitLocalSessionAsInitialSession) {
        try {
            // adoptSession() inside the renewal emits nothing yet, since m_initialized is still
            // false; the renewed session goes out in the InitialSession below.
            co_await refreshSession();
        } catch (...) {
            // A refused renewal has already ended the session; other failures keep the stored
            // session (expired) and the automatic renewal tries again.
        }
        if (!self)
            co_return;
    }
    // Set before the emissions, so slots reacting to them already see an initialized client and
    // waitUntilInitialized()'s condition holds.
    m_initialized = true;
    scheduleAutoRefresh();
    Q_EMIT authStateChanged(AuthChangeEvent::InitialSession, m_session);
    Q_EMIT initialized();
}

QCoro::Task<AuthSession> AuthClient::session()
{
    co_await waitUntilInitialized();
    // Signed out: session() throws here, while accessTokenForRequest() turns the same case into no
    // token.
    if (!m_session)
        throw BackendError::sessionMissing();
    // Example: with expiresIn 3600 the margin is 60 s, so from 60 s before expiresAt on, every
    // caller waits for a renewal first.
    if (m_session->needsRefresh(m_clock->now()))
        co_return co_await refreshSession();
    // A copy: this QCoro version moves out of an lvalue that is co_returned.
    AuthSession current = *m_session;
    co_return current;
}

QCoro::Task<std::optional<QString>> AuthClient::accessTokenForRequest()
{
    co_await waitUntilInitialized();
    // Checked first so a signed-out client gives requests no token instead of the SessionMissing
    // error session() would throw; a failed renewal still throws.
    if (!m_session)
        co_return std::nullopt;
    const AuthSession current = co_await session();
    co_return current.accessToken;
}

HttpRequestDescription AuthClient::post(const QString &path, const QString &query,
                                        const nlohmann::ordered_json &body) const
{
    HttpRequestDescription spec;
    spec.method = "POST";
    // The path is appended to the base path: a base of /auth/v1 and /token give /auth/v1/token;
    // the query, such as grant_type=password, is set as the query string.
    QUrl url = m_baseUrl;
    url.setPath(m_baseUrl.path() + path);
    if (!query.isEmpty())
        url.setQuery(query, QUrl::StrictMode);
    spec.url = url;
    spec.setHeader("Content-Type", "application/json;charset=UTF-8");
    // The body is the compact JSON dump; an empty object becomes {}.
    spec.body = QByteArray::fromStdString(body.dump());
    return spec;
}

HttpRequestDescription AuthClient::passwordGrantRequest(const QString &email, const QString &password) const
{
    // The password grant carries no code challenge: it answers with a session at once.
    return post(QStringLiteral("/token"), QStringLiteral("grant_type=password"),
                {{"email", email.toStdString()}, {"password", password.toStdString()}});
}

HttpRequestDescription AuthClient::refreshGrantRequest(const QString &refreshToken) const
{
    return post(QStringLiteral("/token"), QStringLiteral("grant_type=refresh_token"),
                {{"refresh_token", refreshToken.toStdString()}});
}

HttpRequestDescription AuthClient::logoutRequest(const QString &accessToken, SignOutScope scope) const
{
    // Logout posts an empty JSON object and names the scope in the query, for example
    // scope=others.
    HttpRequestDescription spec =
        post(QStringLiteral("/logout"), QStringLiteral("scope=") + scopeText(scope), nlohmann::ordered_json::object());
    // The session's own access token tells the service whose sessions to end, so the request is
    // later sent AsGiven rather than with the public key.
    spec.setHeader("Authorization", "Bearer " + accessToken.toUtf8());
    return spec;
}

QCoro::Task<AuthSession> AuthClient::requestSession(HttpRequestDescription spec, async::CancellationToken token)
{
    // Every grant (password, refresh and code exchange) is sent with the public key, not with a
    // user token.
    const HttpResponse response = co_await m_transport->sendExpectingSuccess(
        std::move(spec), BackendTransport::Authorization::PublicKey, std::move(token));
    const JsonView json = parseJsonDocument(response.body, response.status);
    // A body that parses as JSON but is not a session is reported as a Decoding BackendError
    // carrying the HTTP status, so callers catch one error type.
    try {
        co_return AuthSession::fromJson(json, m_clock->now());
    } catch (const JsonDecodingError &error) {
        throw BackendError(
            BackendError::Kind::Decoding,
            QStringLiteral("The auth service's session could not be read: %1").arg(QString::fromUtf8(error.what())),
            response.status);
    }
}

QCoro::Task<AuthSession> AuthClient::signInWithPassword(const QString &email, const QString &password,
                                                        async::CancellationToken token)
{
    QPointer<AuthClient> self(this);
    co_await waitUntilInitialized();
    AuthSession session = co_await requestSession(passwordGrantRequest(email, password), token);
    if (!self)
        throw async::CancelledError();
    // Bumped before adopting, so a renewal still running for the previous session is discarded by
    // performRefresh()'s generation check.
    ++m_generation;
    co_await adoptSession(session, AuthChangeEvent::SignedIn);
    co_return session;
}

QCoro::Task<AuthSession> AuthClient::refreshSession()
{
    // A new renewal starts only when none is running; callers arriving meanwhile await the same
    // flight, so one refresh token is spent once.
    if (!m_refreshFlight.isValid() || m_refreshFlight.isFinished()) {
        if (!m_session)
            throw BackendError::sessionMissing();
        // The refresh token and generation are captured now; a sign-in or sign-out during the
        // request changes m_generation and voids the result.
        m_refreshFlight = async::SharedTask<AuthSession>::start(performRefresh(m_session->refreshToken, m_generation));
    }
    const async::SharedTask<AuthSession> flight = m_refreshFlight;
    co_return co_await flight.result();
}

QCoro::Task<AuthSession> AuthClient::performRefresh(QString refreshToken, quint64 generation)
{
    QPointer<AuthClient> self(this);
    std::optional<AuthSession> renewed;
    std::exception_ptr failure;
    bool refused = false;
    // Only BackendError is caught; any other exception propagates at once, without the generation
    // check below.
    try {
        renewed = co_await requestSession(refreshGrantRequest(refreshToken), {});
    } catch (const BackendError &error) {
        failure = std::current_exception();
        refused = refusesSession(error);
    }
    // The session was replaced or ended during the request, or the client is gone: the answer,
    // success or failure, is dropped and callers see SessionMissing.
    if (!self || generation != m_generation)
        throw BackendError::sessionMissing();
    if (failure) {
        // A refusal ends the session, bumping the generation first; any other failure keeps the
        // session so a later renewal can try the same refresh token.
        if (refused) {
            ++m_generation;
            co_await forgetSession();
        }
        std::rethrow_exception(failure);
    }
    co_await adoptSession(*renewed, AuthChangeEvent::TokenRefreshed);
    co_return *renewed;
}

QCoro::Task<void> AuthClient::autoRefresh()
{
    QPointer<AuthClient> self(this);
    if (!m_session)
        co_return;
    if (!m_session->needsRefresh(m_clock->now())) {
        // Woken early (timers are capped so a suspended computer cannot oversleep the expiry).
        scheduleAutoRefresh();
        co_return;
    }
    try {
        co_await refreshSession();
        if (self)
            m_refreshRetries = 0;
    } catch (const BackendError &error) {
        // A refusal has already ended the session in performRefresh(), and a vanished session
        // needs no renewal, so neither case reschedules.
        if (!self || !m_session || refusesSession(error))
            co_return;
        // No answer: try again with a growing pause, at most a minute apart.
        m_refreshRetries = std::min(m_refreshRetries + 1, 6);
        m_refreshTimer.start(std::min(60'000, 1'000 << m_refreshRetries));
    } catch (...) {
    }
}

void AuthClient::scheduleAutoRefresh()
{
    // Any pending wake-up is cancelled first, so a signed-out client or disabled auto-refresh
    // leaves no timer running.
    m_refreshTimer.stop();
    if (!m_options.autoRefreshToken || !m_session)
        return;
    // Example: expiresAt 10,000, margin 60 and now 6,000 give 3,940 s, clamped to 30,000 ms; a
    // session past its renewal point gives a negative value, clamped to 0, so the timer fires on
    // the next event loop pass.
    const qint64 dueInSeconds = m_session->expiresAt - m_session->refreshMarginSeconds() - nowSeconds();
    // Check at least every 30 seconds: timers do not run while the computer sleeps, the clock does.
    constexpr qint64 longestWaitMs = 30'000;
    const qint64 dueInMs = std::clamp<qint64>(dueInSeconds * 1000, 0, longestWaitMs);
    m_refreshTimer.start(static_cast<int>(dueInMs));
}

QCoro::Task<void> AuthClient::adoptSession(AuthSession session, AuthChangeEvent event)
{
    QPointer<AuthClient> self(this);
    // The retry count and timer are reset before awaiting persist(), so the new session is
    // scheduled even while the store is slow.
    m_session = std::move(session);
    m_refreshRetries = 0;
    scheduleAutoRefresh();
    // Persisting is awaited before the signal, so listeners never hear of a session the store has
    // not yet been asked to keep.
    co_await persist();
    // Before the initial session is out, changes are reported by it rather than on their own.
    if (!self || !m_initialized)
        co_return;
    Q_EMIT authStateChanged(event, m_session);
}

QCoro::Task<void> AuthClient::forgetSession()
{
    QPointer<AuthClient> self(this);
    // Cleared and the timer stopped before the store is touched, so no renewal starts for the
    // forgotten session.
    m_session.reset();
    m_refreshTimer.stop();
    co_await persist();
    if (!self || !m_initialized)
        co_return;
    Q_EMIT authStateChanged(AuthChangeEvent::SignedOut, std::nullopt);
}

QCoro::Task<void> AuthClient::persist()
{
    if (!m_store)
        co_return;
    // Without a working keychain the session lives in memory only.
    try {
        // The whole session, user object included, is saved as JSON; a signed-out client deletes
        // the stored entry instead.
        if (m_session)
            co_await m_store->save(QByteArray::fromStdString(m_session->toJson().dump()));
        else
            co_await m_store->remove();
    } catch (...) {
    }
}

QCoro::Task<void> AuthClient::signOut(SignOutScope scope)
{
    QPointer<AuthClient> self(this);
    co_await waitUntilInitialized();
    // With no session there is nothing to end at the service, yet the local steps below still run,
    // so Local and Global emit SignedOut even then.
    if (m_session) {
        const quint64 generation = m_generation;
        // send() rather than sendExpectingSuccess(), so the status can be judged here; the
        // generation is noted first to detect a sign-in or sign-out during the request.
        const HttpResponse response = co_await m_transport->send(logoutRequest(m_session->accessToken, scope),
                                                                 BackendTransport::Authorization::AsGiven);
        // An expired or already ended session is as good as signed out at the service.
        if (!response.isSuccess() && response.status != 401 && response.status != 403 && response.status != 404)
            throw errorFromResponse(response);
        // Another sign-in or sign-out happened meanwhile; the newer state is left as it is.
        if (!self || generation != m_generation)
            co_return;
    }
    // Others ends only the remaining sessions, so this device stays signed in.
    if (scope == SignOutScope::Others)
        co_return;
    ++m_generation;
    co_await forgetSession();
}

QCoro::Task<void> AuthClient::forgetLocalSession()
{
    co_await waitUntilInitialized();
    // Unlike signOut(), nothing is emitted when nobody is signed in.
    if (!m_session)
        co_return;
    ++m_generation;
    co_await forgetSession();
}

QCoro::Task<AuthUser> AuthClient::user()
{
    // session() renews first when needed, so the token sent is not about to expire; it throws when
    // signed out.
    const AuthSession current = co_await session();
    HttpRequestDescription spec;
    spec.method = "GET";
    QUrl url = m_baseUrl;
    url.setPath(m_baseUrl.path() + QStringLiteral("/user"));
    spec.url = url;
    spec.setHeader("Authorization", "Bearer " + current.accessToken.toUtf8());
    const HttpResponse response =
        co_await m_transport->sendExpectingSuccess(std::move(spec), BackendTransport::Authorization::AsGiven);
    try {
        co_return AuthUser::fromJson(parseJsonDocument(response.body, response.status));
    } catch (const JsonDecodingError &error) {
        throw BackendError(
            BackendError::Kind::Decoding,
            QStringLiteral("The auth service's user could not be read: %1").arg(QString::fromUtf8(error.what())),
            response.status);
    }
}

QCoro::Task<AuthUser> AuthClient::updateUser(nlohmann::ordered_json attributes)
{
    QPointer<AuthClient> self(this);
    const AuthSession current = co_await session();
    // post() builds the URL, JSON body and content type; only the method changes to PUT, with no
    // query.
    HttpRequestDescription spec = post(QStringLiteral("/user"), {}, attributes);
    spec.method = "PUT";
    spec.setHeader("Authorization", "Bearer " + current.accessToken.toUtf8());
    const HttpResponse response =
        co_await m_transport->sendExpectingSuccess(std::move(spec), BackendTransport::Authorization::AsGiven);
    AuthUser updated;
    try {
        updated = AuthUser::fromJson(parseJsonDocument(response.body, response.status));
    } catch (const JsonDecodingError &error) {
        throw BackendError(
            BackendError::Kind::Decoding,
            QStringLiteral("The auth service's user could not be read: %1").arg(QString::fromUtf8(error.what())),
            response.status);
    }
    // The answer is written into the session only if the same user is still signed in; after a
    // sign-out or a different sign-in meanwhile it is only returned.
    if (self && m_session && m_session->user.id == updated.id) {
        AuthSession changed = *m_session;
        changed.user = updated;
        co_await adoptSession(changed, AuthChangeEvent::UserUpdated);
    }
    co_return updated;
}

PkceCode AuthClient::beginPkceFlow()
{
    // Each call replaces the kept verifier, so only the most recent flow's code can be exchanged.
    PkceCode code = PkceCode::generate();
    m_pkceVerifier = code.verifier;
    return code;
}

QCoro::Task<AuthSession> AuthClient::exchangeCodeForSession(const QString &authCode)
{
    QPointer<AuthClient> self(this);
    co_await waitUntilInitialized();
    // Without beginPkceFlow() there is no verifier to prove the code, so the call fails before any
    // request.
    if (!m_pkceVerifier)
        throw BackendError(BackendError::Kind::SessionMissing,
                           QStringLiteral("No code flow was started on this client."));
    const QString verifier = *m_pkceVerifier;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["auth_code"] = authCode.toStdString();
    body["code_verifier"] = verifier.toStdString();
    AuthSession session =
        co_await requestSession(post(QStringLiteral("/token"), QStringLiteral("grant_type=pkce"), body), {});
    if (!self)
        throw async::CancelledError();
    // Cleared only after a successful exchange; a failed one keeps the verifier for another
    // attempt.
    m_pkceVerifier.reset();
    ++m_generation;
    co_await adoptSession(session, AuthChangeEvent::SignedIn);
    co_return session;
}

} // namespace zelvor::backend

#include "moc_AuthClient.cpp"
