#include "services/session/AuthService.h"

#include "platform/async/RunToEnd.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/SystemClock.h"
#include "services/session/AuthPushHandler.h"
#include "services/session/PushNotificationService.h"
#include "services/session/SupabaseService.h"

using zelvor::backend::AuthChangeEvent;
using zelvor::backend::AuthSession;
using zelvor::backend::SignOutScope;

AuthService::AuthService(zelvor::backend::BackendClient &client, std::shared_ptr<const Clock> clock,
                         AuthPushHandler *pushHandler, QObject *parent)
    : QObject(parent), m_client(client), m_clock(std::move(clock)), m_pushHandler(pushHandler)
{
    connect(&m_client.auth(), &zelvor::backend::AuthClient::authStateChanged, this,
            [this](AuthChangeEvent, const std::optional<AuthSession> &session) { enqueue(session); });
    // A client that reported its initial session before we listened: start from what it holds.
    if (m_client.auth().isInitialized())
        enqueue(m_client.auth().currentSession());
}

AuthService::~AuthService() = default;

void AuthService::setSignOutErrorMessage(std::optional<QString> message)
{
    if (m_signOutErrorMessage == message)
        return;
    m_signOutErrorMessage = std::move(message);
    emit signOutErrorMessageChanged();
}

AuthService::Renewal AuthService::renewalOf(const std::optional<AuthSession> &session) const
{
    // The client forgets a session the server refused. One it still holds past its expiry is
    // waiting for a renewal that could not reach the server: the user stays signed in until
    // the server answers.
    if (session && session->expiresWithin(expiryMarginSeconds, m_clock->now())
        && m_client.auth().currentSession() == session)
        return Renewal::failedOffline;
    return Renewal::notPending;
}

void AuthService::enqueue(const std::optional<AuthSession> &session)
{
    // The renewal state belongs to the moment of the event, not to when it is handled.
    m_pending.push_back({session, renewalOf(session)});
    if (!m_listening)
        zelvor::async::runInBackground(listen());
}

QCoro::Task<void> AuthService::listen()
{
    QPointer<AuthService> self(this);
    m_listening = true;
    while (self && !m_pending.empty()) {
        const PendingEvent event = std::move(m_pending.front());
        m_pending.pop_front();
        const auto transition = applySession(event.session, event.renewal);
        AuthPushHandler *handler = m_pushHandler;
        if (!transition || !handler)
            continue;
        // The hand-off is awaited before the next event, so the push service sees the
        // transitions in the order of the events.
        try {
            if (transition->kind == PushAuthTransition::Kind::signedIn)
                co_await handler->handleSignedIn(transition->userId);
            else
                co_await handler->handleSignedOut();
        } catch (...) {
            // The push service reports its own failures.
        }
    }
    if (self)
        m_listening = false;
}

std::optional<AuthService::PushAuthTransition> AuthService::applySession(const std::optional<AuthSession> &session,
                                                                         Renewal renewal)
{
    const AuthState previous = m_state;
    const bool usable =
        session && (renewal == Renewal::failedOffline || !session->expiresWithin(expiryMarginSeconds, m_clock->now()));
    m_state = usable ? AuthState::signedIn(session->user.id, session->user.email) : AuthState::signedOut();
    Q_EMIT stateChanged(m_state);
    if (m_state == previous)
        return std::nullopt;
    if (m_state.isSignedIn())
        return PushAuthTransition{PushAuthTransition::Kind::signedIn, session->user.id};
    return PushAuthTransition{PushAuthTransition::Kind::signedOut, {}};
}

QCoro::Task<void> AuthService::signOut()
{
    setSignOutErrorMessage(std::nullopt);
    const std::optional<QUuid> userId = currentUserId();
    if (!userId) {
        co_await m_client.auth().signOut(SignOutScope::Local);
        co_return;
    }
    QPointer<AuthService> self(this);
    std::exception_ptr failure;
    try {
        if (m_pushHandler)
            co_await m_pushHandler->releaseDeviceToken(*userId);
        if (!self)
            co_return;
        const AuthSession session = co_await m_client.auth().session();
        if (!self)
            co_return;
        // The listener reports whichever account the session holds.
        if (session.user.id != *userId)
            co_return;
        co_await m_client.auth().signOut(SignOutScope::Local);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self)
        co_await failSignOut(*userId, failure);
}

QCoro::Task<void> AuthService::failSignOut(QUuid userId, std::exception_ptr error)
{
    // Someone else (or nobody) is signed in by now: this sign-out has nothing left to undo.
    if (!isSignedIn(userId))
        co_return;
    if (m_pushHandler)
        co_await m_pushHandler->handleSignedIn(userId);
    setSignOutErrorMessage(signOutFailedMessage);
    std::rethrow_exception(error);
}

QCoro::Task<void> AuthService::deleteAccount()
{
    co_await m_client.rest().rpc(QStringLiteral("delete_my_account"));
    bool globalSignOutFailed = false;
    try {
        co_await m_client.auth().signOut(SignOutScope::Global);
    } catch (...) {
        globalSignOutFailed = true;
    }
    // The account is gone: a sign-out the service did not confirm still ends the session here.
    if (globalSignOutFailed)
        co_await m_client.auth().forgetLocalSession();
}

#include "moc_AuthService.cpp"
