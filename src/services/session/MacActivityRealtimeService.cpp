/*
 * Subscribes to one account's activity_log changes over a per-user realtime channel and re-emits
 * them as MacActivityRealtimeEvent. start() tears down any previous subscription, attaches a
 * change handler through a private context object, and launches a retrying join guarded by a
 * cancellation token. stop() undoes all three and hands the channel to background removal. The
 * user id, context object, cancellation source and channel pointer are set or cleared together.
 */
#include "services/session/MacActivityRealtimeService.h"

#include "platform/async/CancelledError.h"
#include "platform/async/RunToEnd.h"
#include "platform/async/Sleep.h"
#include "platform/async/SystemTimerSource.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/PostgresChangeSubscription.h"
#include "platform/backend/RealtimeChannel.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/ExceptionText.h"
#include "platform/logging/LogFormat.h"
#include "services/session/RealtimeChannelRemoval.h"
#include "services/session/RealtimeRowDecoding.h"
#include "services/session/RealtimeSubscribeWithBackoff.h"
#include "services/session/SupabaseService.h"
#include "services/session/TasksRealtimeService.h"

using namespace zelvor::backend;
using zelvor::async::CancellationToken;
using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

MacActivityRealtimeService::MacActivityRealtimeService(BackendClient &client,
                                                       std::shared_ptr<zelvor::async::TimerSource> timers,
                                                       QObject *parent)
    : QObject(parent), m_client(client), m_timers(std::move(timers))
{
}

MacActivityRealtimeService::~MacActivityRealtimeService()
{
    // Stopping here cancels the pending join and removes the channel, so neither outlives the
    // service.
    stop();
}

QString MacActivityRealtimeService::topicName(const QUuid &userId)
{
    return QStringLiteral("rt-activity:") + UuidText::upper(userId);
}

void MacActivityRealtimeService::start(const QUuid &userId)
{
    // The same user with a live channel needs no restart. The QPointer goes null if the channel
    // object is destroyed, and a restart is then allowed.
    if (m_currentUserId == userId && m_channel)
        return;
    stop();
    m_currentUserId = userId;
    m_channel = m_client.channel(topicName(userId));
    auto *changes = m_channel->onPostgresChanges(
        {PostgresChangeEvent::All, QStringLiteral("public"), QStringLiteral("activity_log"), std::nullopt});
    // The handler is connected with m_stream as its context, so destroying m_stream in stop()
    // disconnects it and no change is handled after stop.
    m_stream = std::make_unique<QObject>();
    connect(changes, &PostgresChangeSubscription::received, m_stream.get(),
            [this](const PostgresChange &change) { handleChange(change); });
    m_subscription.emplace();
    zelvor::async::runInBackground(subscribeWithRetry(m_channel, userId, m_subscription->token()));
}

void MacActivityRealtimeService::handleChange(const PostgresChange &change)
{
    // A deleted row carries only its old record; a missing or unreadable "id" emits nothing.
    if (change.type == PostgresChange::Type::Delete) {
        if (const auto id = RealtimeRowDecoding::uuidText(change.oldRecord, "id"))
            Q_EMIT events(MacActivityRealtimeEvent::deleted(*id));
        return;
    }
    if (auto row = RealtimeRowDecoding::decodeRow<ActivityEvent>(
            change.record, u"macOS activity realtime decode failed: %{public}s", AppLog::activityLog()))
        Q_EMIT events(MacActivityRealtimeEvent::upserted(std::move(*row)));
}

QCoro::Task<void> MacActivityRealtimeService::subscribeWithRetry(QPointer<RealtimeChannel> channel, QUuid userId,
                                                                 CancellationToken token)
{
    // The predicate is true only while the service exists and still serves userId, so stop() or a
    // start() for another account ends this account's retries.
    QPointer<MacActivityRealtimeService> self(this);
    const RealtimeSubscribeWithBackoff attempts{
        [self, userId] { return self && self->m_currentUserId == userId; },
        [](const QString &description) {
            qCCritical(AppLog::activityLog()).noquote()
                << formatLogMessage(u"macOS activity realtime subscribe failed; retrying: %{public}s", {description});
        }};
    const bool subscribed = co_await attempts.run(channel, m_timers, token);
    if (subscribed)
        qCDebug(AppLog::activityLog()).noquote() << "macOS subscribed to activity realtime";
}

void MacActivityRealtimeService::stop()
{
    // The id is cleared first so that a retry loop still running sees that its user is gone.
    m_currentUserId.reset();
    m_stream.reset();
    if (m_subscription)
        m_subscription->cancel();
    m_subscription.reset();
    if (m_channel)
        removeRealtimeChannelInBackground(m_client, m_channel);
    m_channel.clear();
}

#include "moc_MacActivityRealtimeService.cpp"
