#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/backend/PhoenixMessage.h"
#include "platform/backend/PostgresChangeFilter.h"
#include "platform/backend/RealtimeStatus.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

namespace zelvor::backend {

class PostgresChangeSubscription;
class RealtimeClient;

// One channel of the realtime socket. Register the row changes it should receive, then
// subscribe; the join carries the registrations, the server confirms them, and changes arrive
// on each registration's subscription object. After a lost connection the channel rejoins.
class RealtimeChannel : public QObject {
    Q_OBJECT
public:
    RealtimeChannel(QString topic, RealtimeClient *client);
    ~RealtimeChannel() override;

    const QString &topic() const { return m_topic; }
    RealtimeChannelStatus status() const { return m_status; }

    // Must be called before subscribe(); the channel owns the returned object.
    PostgresChangeSubscription *onPostgresChanges(PostgresChangeFilter filter);

    // Joins the channel, connecting the socket when needed. A join that is not confirmed
    // within the timeout interval is tried again, at most the configured number of attempts;
    // then BackendError (Timeout). A refused join throws BackendError (Protocol) at once.
    QCoro::Task<void> subscribe(async::CancellationToken token = {});
    QCoro::Task<void> unsubscribe();

    nlohmann::ordered_json joinPayload(const QString &accessToken) const;
    void pushAccessToken(const QString &accessToken);

Q_SIGNALS:
    void statusChanged(zelvor::backend::RealtimeChannelStatus status);
    // Every other event on the channel's topic (broadcasts, presence, system notices).
    void eventReceived(const zelvor::backend::PhoenixMessage &message);
    // Private: the awaited reply arrived, or waiting for it ended.
    void replySettled();

private:
    friend class RealtimeClient;
    enum class JoinOutcome { Joined, Refused, TimedOut };
    struct PendingReply {
        QString ref;
        bool settled = false;
        bool ok = false;
        bool interrupted = false; // the connection or the channel went away meanwhile
        QString reason;
    };
    std::shared_ptr<PendingReply> expectReply(const QString &ref);
    void settlePending(bool ok, bool interrupted, const QString &reason);
    QCoro::Task<bool> awaitReply(std::shared_ptr<PendingReply> pending);

    QCoro::Task<JoinOutcome> attemptJoin(QString *refusal);
    QCoro::Task<void> rejoin();
    void setStatus(RealtimeChannelStatus status);
    void onMessage(const PhoenixMessage &message);
    void onJoinReply(const JsonView &response);
    void deliverChange(const PhoenixMessage &message);
    void onSocketStatus(RealtimeStatus status);
    void socketClosedOnPurpose();

    QString m_topic;
    RealtimeClient *m_client;
    RealtimeChannelStatus m_status = RealtimeChannelStatus::Unsubscribed;
    QList<PostgresChangeSubscription *> m_subscriptions;
    std::optional<QString> m_joinRef;
    std::shared_ptr<PendingReply> m_pending;
    // The caller asked to be joined and has not left: rejoin after a lost connection.
    bool m_wantsJoin = false;
    bool m_joinRunning = false;
    QTimer m_rejoinTimer;
};

} // namespace zelvor::backend
