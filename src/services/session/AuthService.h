#pragma once

#include "platform/backend/AuthChangeEvent.h"
#include "platform/backend/AuthSession.h"
#include "services/session/AuthState.h"

#include <QCoro/QCoroTask>

#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>
#include <optional>

class AuthPushHandler;
class Clock;

namespace zelvor::backend {
class BackendClient;
}

// Turns the backend client's authentication events into one published state, signs out safely
// (the device token is released while the session still works; a failed sign-out keeps the
// user signed in with push working again) and deletes the signed-in account. GUI thread.
class AuthService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY stateChanged)
    Q_PROPERTY(QString signOutErrorMessage READ signOutErrorMessageText NOTIFY signOutErrorMessageChanged)
public:
    static inline const QString signOutFailedMessage = QStringLiteral(
        "Zelvor couldn't sign you out safely. Check your connection and try again. You remain signed in on this "
        "device.");

    // What the push service is told after an authentication event.
    struct PushAuthTransition {
        enum class Kind { signedIn, signedOut };
        Kind kind;
        QUuid userId; // for signedIn
        friend bool operator==(const PushAuthTransition &, const PushAuthTransition &) = default;
    };

    // Whether the session handed in is one the client still holds past its expiry because its
    // renewal could not reach the server (offline). The server has not refused it.
    enum class Renewal { notPending, failedOffline };

    // A session that expires within this many seconds counts as signed out.
    static constexpr qint64 expiryMarginSeconds = 30;

    // The push handler may be set later (setPushHandler); until then transitions go nowhere.
    AuthService(zelvor::backend::BackendClient &client, std::shared_ptr<const Clock> clock,
                AuthPushHandler *pushHandler = nullptr, QObject *parent = nullptr);
    ~AuthService() override;

    void setPushHandler(AuthPushHandler *handler) { m_pushHandler = handler; }

    const AuthState &state() const { return m_state; }
    bool isSignedIn() const { return m_state.isSignedIn(); }
    std::optional<QUuid> currentUserId() const { return m_state.userId(); }
    bool isSignedIn(const QUuid &userId) const { return currentUserId() == userId; }
    zelvor::backend::BackendClient &client() { return m_client; }

    // Sets `state` from the session and answers the transition to hand to the push service.
    std::optional<PushAuthTransition> applySession(const std::optional<zelvor::backend::AuthSession> &session,
                                                   Renewal renewal = Renewal::notPending);

    // Clears the last failure's message first; a failure sets it before it is thrown.
    QCoro::Task<void> signOut();
    const std::optional<QString> &signOutErrorMessage() const { return m_signOutErrorMessage; }
    QString signOutErrorMessageText() const { return m_signOutErrorMessage.value_or(QString()); }
    void clearSignOutErrorMessage() { setSignOutErrorMessage(std::nullopt); }
    QCoro::Task<void> deleteAccount();

    // Authentication events taken in but not yet handed on (for tests that wait for the listener).
    int pendingEventCount() const { return static_cast<int>(m_pending.size()) + (m_listening ? 1 : 0); }

Q_SIGNALS:
    // Every applied session publishes, even when the state is unchanged.
    void stateChanged(const AuthState &state);
    void signOutErrorMessageChanged();

private:
    void enqueue(const std::optional<zelvor::backend::AuthSession> &session);
    QCoro::Task<void> listen();
    Renewal renewalOf(const std::optional<zelvor::backend::AuthSession> &session) const;
    QCoro::Task<void> failSignOut(QUuid userId, std::exception_ptr error);
    void setSignOutErrorMessage(std::optional<QString> message);

    zelvor::backend::BackendClient &m_client;
    std::shared_ptr<const Clock> m_clock;
    AuthPushHandler *m_pushHandler;
    AuthState m_state;
    struct PendingEvent {
        std::optional<zelvor::backend::AuthSession> session;
        Renewal renewal;
    };
    std::deque<PendingEvent> m_pending;
    bool m_listening = false;
    std::optional<QString> m_signOutErrorMessage;
};
