/*
 * Runs one workspace realtime channel per signed-in user and turns its table changes into events.
 * start builds the channel, registers five table streams, follows the socket status and subscribes
 * in the background with backoff. stop tears all of this down and removes the channel without
 * waiting. Changes that cannot be applied directly ask for a debounced reconciliation, and each
 * new request cancels the previous one, so a burst collapses into one reconcileRequested event.
 * Asynchronous steps recheck isRunningFor or a QPointer, because the service may have stopped or
 * moved to another user in the meantime.
 */
#include "services/session/TasksRealtimeService.h"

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

using namespace zelvor::backend;
using zelvor::async::CancellationSource;
using zelvor::async::CancellationToken;
using zelvor::logging::formatLogMessage;

TasksRealtimeService::TasksRealtimeService(BackendClient &client, std::shared_ptr<zelvor::async::TimerSource> timers,
                                           QObject *parent)
    : QObject(parent), m_client(client), m_timers(std::move(timers))
{
}

TasksRealtimeService::~TasksRealtimeService()
{
    // Subscribers may be gone already; a service being destroyed tells nobody.
    blockSignals(true);
    stop();
}

const QLoggingCategory &TasksRealtimeService::log()
{
    static const QLoggingCategory &category = zelvor::logging::AppLog::category(QStringLiteral("tasks-realtime"));
    return category;
}

QString TasksRealtimeService::topicName(const QUuid &userId)
{
    // The topic uses the uppercase UUID text, while the notifications filter uses the lowercase
    // form.
    return QStringLiteral("rt-tasks:") + UuidText::upper(userId);
}

void TasksRealtimeService::setConnectionState(TaskRealtimeConnectionState state)
{
    m_connectionState = state;
    // Emits on every call, including when the state is unchanged.
    Q_EMIT connectionStateChanged(state);
}

void TasksRealtimeService::start(const QUuid &userId)
{
    // Starting again for the same user with a live channel is a no-op; any other call tears the
    // old channel down first.
    if (m_currentUserId == userId && m_channel)
        return;
    stop();
    m_currentUserId = userId;
    m_channel = m_client.channel(topicName(userId));
    setConnectionState(TaskRealtimeConnectionState::connecting);
    // The streams must be registered before startSubscription joins the channel, because the join
    // carries them.
    startStreams(userId);
    followConnection(userId);
    startSubscription(userId);
}

void TasksRealtimeService::startStreams(const QUuid &userId)
{
    m_streams = std::make_unique<QObject>();
    const auto table = [&](const char *name, PostgresChangeEvent kind = PostgresChangeEvent::All,
                           std::optional<FilterCondition> filter = std::nullopt) {
        return m_channel->onPostgresChanges(
            {kind, QStringLiteral("public"), QString::fromLatin1(name), std::move(filter)});
    };
    // All five are registered before the join, which carries them.
    auto *tasks = table("tasks");
    auto *projects = table("projects");
    auto *profiles = table("profiles");
    // Only inserts of this user's rows are received; the filter value is the lowercase UUID text.
    auto *notifications =
        table("notifications", PostgresChangeEvent::Insert,
              FilterCondition(QStringLiteral("user_id"), FilterOperator::Eq, FilterValue(UuidText::lower(userId))));
    auto *working = table("task_pipeline_working");

    // Every handler uses m_streams as its context, so resetting it in stop disconnects them all at
    // once.
    QObject *context = m_streams.get();
    connect(tasks, &PostgresChangeSubscription::received, context,
            [this](const PostgresChange &change) { handleTaskChange(change); });
    connect(projects, &PostgresChangeSubscription::received, context,
            [this](const PostgresChange &) { requestReconciliation(QStringLiteral("project access changed")); });
    connect(profiles, &PostgresChangeSubscription::received, context,
            [this](const PostgresChange &) { requestReconciliation(QStringLiteral("profile access changed")); });
    connect(notifications, &PostgresChangeSubscription::received, context,
            [this, userId](const PostgresChange &change) { handleNotificationInsert(change, userId); });
    connect(working, &PostgresChangeSubscription::received, context,
            [this](const PostgresChange &change) { handleWorkingChange(change); });
}

void TasksRealtimeService::handleTaskChange(const PostgresChange &change)
{
    if (auto event = RealtimeRowDecoding::taskEvent(change, log()))
        Q_EMIT events(*event);
}

void TasksRealtimeService::handleNotificationInsert(const PostgresChange &change, const QUuid &userId)
{
    // The handler captured the user it was registered for, and a change that arrives after the
    // service moved on is ignored.
    if (!isRunningFor(userId))
        return;
    if (RealtimeRowDecoding::classifyNotification(change.record, userId)
        == RealtimeRowDecoding::NotificationKind::ordinary) {
        requestReconciliation(QStringLiteral("notification inserted"));
        return;
    }
    // The workspace is about to be discarded: a reload requested before would only race it.
    if (m_reconciliation)
        m_reconciliation->cancel();
    m_reconciliation.reset();
    ++m_authorizationEpoch;
    qCInfo(log()).noquote() << "workspace authorization invalidated by structural notification";
    Q_EMIT events(TaskRealtimeEvent::authorizationInvalidated());
}

void TasksRealtimeService::handleWorkingChange(const PostgresChange &change)
{
    // The revision advances for every change, even one that fails to decode, and a reconciliation
    // is requested either way.
    ++m_pipelineWorkingRevisionGate.revision;
    if (auto event = RealtimeRowDecoding::pipelineWorkingEvent(change, log()))
        Q_EMIT pipelineWorkingEvents(*event);
    requestReconciliation(QStringLiteral("pipeline Working changed"));
}

void TasksRealtimeService::followConnection(const QUuid &userId)
{
    m_connectionStatus = std::make_unique<QObject>();
    // Shared by the lambda's copies so that a first Connected can be told apart from a reconnect;
    // only a reconnect requests reconciliation.
    auto connectedBefore = std::make_shared<bool>(false);
    const auto onStatus = [this, userId, connectedBefore](RealtimeStatus status) {
        if (!isRunningFor(userId))
            return;
        if (status == RealtimeStatus::Connected) {
            setConnectionState(TaskRealtimeConnectionState::connected);
            if (*connectedBefore)
                requestReconciliation(QStringLiteral("realtime reconnected"));
            *connectedBefore = true;
            return;
        }
        // Before the first connection any other status reads as connecting; after it, as
        // recovering.
        setConnectionState(*connectedBefore ? TaskRealtimeConnectionState::recovering
                                            : TaskRealtimeConnectionState::connecting);
    };
    connect(&m_client.realtime(), &RealtimeClient::statusChanged, m_connectionStatus.get(), onStatus);
    // The status stream begins with the current status.
    onStatus(m_client.realtime().status());
}

void TasksRealtimeService::startSubscription(const QUuid &userId)
{
    // Cancelling the old source stops its retry loop, and emplace gives the new attempt its own
    // token.
    if (m_subscription)
        m_subscription->cancel();
    m_subscription.emplace();
    zelvor::async::runInBackground(subscribeWithRetry(m_channel, userId, m_subscription->token()));
}

QCoro::Task<void> TasksRealtimeService::subscribeWithRetry(QPointer<RealtimeChannel> channel, QUuid userId,
                                                           CancellationToken token)
{
    QPointer<TasksRealtimeService> self(this);
    // Both callbacks hold only a QPointer. stillWanted also requires the same user, so a restart
    // for another account ends the loop.
    const RealtimeSubscribeWithBackoff attempts{[self, userId] { return self && self->isRunningFor(userId); },
                                                [self](const QString &description) {
                                                    self->setConnectionState(TaskRealtimeConnectionState::recovering);
                                                    qCCritical(log()).noquote() << formatLogMessage(
                                                        u"realtime subscribe failed; retrying: %{public}s",
                                                        {description});
                                                }};
    const bool subscribed = co_await attempts.run(channel, m_timers, token);
    // self is rechecked after the await, because the service may have been destroyed while the
    // channel was subscribing.
    if (!subscribed || !self)
        co_return;
    // A successful join always leads to a debounced reconciliation.
    self->setConnectionState(TaskRealtimeConnectionState::connected);
    self->requestReconciliation(QStringLiteral("channel subscribed"));
    qCInfo(log()).noquote() << "subscribed to tasks realtime channel";
}

void TasksRealtimeService::requestReconciliation(const QString &reason)
{
    // Debounce by replacement: each request cancels the pending wait, so only the last request in
    // a burst emits, and it carries the latest reason.
    if (m_reconciliation)
        m_reconciliation->cancel();
    m_reconciliation.emplace();
    zelvor::async::runInBackground(signalReconciliation(reason, m_reconciliation->token()));
}

QCoro::Task<void> TasksRealtimeService::signalReconciliation(QString reason, CancellationToken token)
{
    QPointer<TasksRealtimeService> self(this);
    try {
        // Any exception from the wait ends the request without emitting.
        co_await zelvor::async::sleepFor(*m_timers, reconciliationDebounce, token);
    } catch (...) {
        co_return;
    }
    // The token is checked again in case cancellation arrived after the wait completed.
    if (!self || token.isCancelled())
        co_return;
    qCInfo(log()).noquote() << formatLogMessage(u"requesting authoritative task reconciliation after %{public}s",
                                                {reason});
    Q_EMIT self->events(TaskRealtimeEvent::reconcileRequested());
}

void TasksRealtimeService::stop()
{
    // The user id is cleared first, so isRunningFor is false for any callback reached during
    // teardown.
    m_currentUserId.reset();
    m_streams.reset();
    if (m_subscription)
        m_subscription->cancel();
    m_subscription.reset();
    m_connectionStatus.reset();
    if (m_reconciliation)
        m_reconciliation->cancel();
    m_reconciliation.reset();
    // Removal runs in the background, and m_channel is cleared at once so that a later start
    // builds a fresh channel.
    if (m_channel)
        removeRealtimeChannelInBackground(m_client, m_channel);
    m_channel.clear();
    setConnectionState(TaskRealtimeConnectionState::stopped);
}

void TasksRealtimeService::resume(const QUuid &userId)
{
    // Acts only for the running user with a live channel; it always requests reconciliation, and
    // resubscribes only when the channel reports Unsubscribed.
    if (!isRunningFor(userId) || !m_channel)
        return;
    requestReconciliation(QStringLiteral("app foreground"));
    if (m_channel->status() == RealtimeChannelStatus::Unsubscribed)
        startSubscription(userId);
}

#include "moc_TasksRealtimeService.cpp"
