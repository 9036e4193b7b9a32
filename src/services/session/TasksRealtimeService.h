#pragma once

#include "platform/async/CancellationSource.h"
#include "platform/async/TimerSource.h"
#include "platform/backend/RealtimeChannel.h"
#include "services/session/PipelineBoardScope.h"
#include "services/session/PipelineWorkingRealtimeEvent.h"
#include "services/session/TaskRealtimeConnectionState.h"
#include "services/session/TaskRealtimeEvent.h"

#include <QCoro/QCoroTask>

#include <QObject>
#include <QPointer>
#include <QUuid>
#include <memory>
#include <optional>

class QLoggingCategory;

namespace zelvor::backend {
class BackendClient;
struct PostgresChange;
} // namespace zelvor::backend

// The workspace realtime channel ("rt-tasks:<USER-ID>") of the signed-in user: task rows and
// pipeline working marks become events; project, profile, notification and working changes,
// a successful subscription, a reconnection and the application coming to the front become one
// debounced request to reconcile the workspace. It counts access revocations
// (authorizationEpoch) and working changes (pipelineWorkingRevisionGate) so that late results
// can be recognised. GUI thread; events are delivered synchronously to present subscribers.
class TasksRealtimeService : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds reconciliationDebounce{200};

    TasksRealtimeService(zelvor::backend::BackendClient &client, std::shared_ptr<zelvor::async::TimerSource> timers,
                         QObject *parent = nullptr);
    ~TasksRealtimeService() override;

    static QString topicName(const QUuid &userId);

    void start(const QUuid &userId);
    void stop();
    void resume(const QUuid &userId);
    void requestReconciliation(const QString &reason);

    TaskRealtimeConnectionState connectionState() const { return m_connectionState; }
    PipelineBoardScope::WorkingRevisionGate pipelineWorkingRevisionGate() const
    {
        return m_pipelineWorkingRevisionGate;
    }
    quint64 authorizationEpoch() const { return m_authorizationEpoch; }
    std::optional<QUuid> currentUserId() const { return m_currentUserId; }
    zelvor::backend::RealtimeChannel *channel() const { return m_channel; }

Q_SIGNALS:
    void events(const TaskRealtimeEvent &event);
    void pipelineWorkingEvents(const PipelineWorkingRealtimeEvent &event);
    void connectionStateChanged(TaskRealtimeConnectionState state);

private:
    void setConnectionState(TaskRealtimeConnectionState state);
    void startStreams(const QUuid &userId);
    void followConnection(const QUuid &userId);
    void startSubscription(const QUuid &userId);
    QCoro::Task<void> subscribeWithRetry(QPointer<zelvor::backend::RealtimeChannel> channel, QUuid userId,
                                         zelvor::async::CancellationToken token);
    QCoro::Task<void> signalReconciliation(QString reason, zelvor::async::CancellationToken token);
    void handleTaskChange(const zelvor::backend::PostgresChange &change);
    void handleNotificationInsert(const zelvor::backend::PostgresChange &change, const QUuid &userId);
    void handleWorkingChange(const zelvor::backend::PostgresChange &change);
    bool isRunningFor(const QUuid &userId) const { return m_currentUserId == userId; }
    static const QLoggingCategory &log();

    zelvor::backend::BackendClient &m_client;
    std::shared_ptr<zelvor::async::TimerSource> m_timers;
    TaskRealtimeConnectionState m_connectionState = TaskRealtimeConnectionState::stopped;
    PipelineBoardScope::WorkingRevisionGate m_pipelineWorkingRevisionGate;
    quint64 m_authorizationEpoch = 0;
    QPointer<zelvor::backend::RealtimeChannel> m_channel;
    // Owns the connections of the stream and connection-status handlers; deleting it ends them.
    std::unique_ptr<QObject> m_streams;
    std::unique_ptr<QObject> m_connectionStatus;
    std::optional<zelvor::async::CancellationSource> m_subscription;
    std::optional<zelvor::async::CancellationSource> m_reconciliation;
    std::optional<QUuid> m_currentUserId;
};
