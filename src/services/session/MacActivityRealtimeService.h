#pragma once

#include "platform/async/CancellationSource.h"
#include "platform/async/TimerSource.h"
#include "platform/backend/RealtimeChannel.h"
#include "services/session/MacActivityRealtimeEvent.h"

#include <QCoro/QCoroTask>

#include <QObject>
#include <QPointer>
#include <QUuid>
#include <memory>
#include <optional>

namespace zelvor::backend {
class BackendClient;
struct PostgresChange;
} // namespace zelvor::backend

// Keeps the activity feed live: the channel "rt-activity:<USER-ID>" turns every change of
// "activity_log" into an event. Joins with growing pauses until it succeeds; it does not rejoin
// by itself later. GUI thread.
class MacActivityRealtimeService : public QObject {
    Q_OBJECT
public:
    MacActivityRealtimeService(zelvor::backend::BackendClient &client,
                               std::shared_ptr<zelvor::async::TimerSource> timers, QObject *parent = nullptr);
    ~MacActivityRealtimeService() override;
    static QString topicName(const QUuid &userId);

    void start(const QUuid &userId);
    void stop();

    std::optional<QUuid> currentUserId() const { return m_currentUserId; }
    zelvor::backend::RealtimeChannel *channel() const { return m_channel; }

Q_SIGNALS:
    void events(const MacActivityRealtimeEvent &event);

private:
    void handleChange(const zelvor::backend::PostgresChange &change);
    QCoro::Task<void> subscribeWithRetry(QPointer<zelvor::backend::RealtimeChannel> channel, QUuid userId,
                                         zelvor::async::CancellationToken token);

    zelvor::backend::BackendClient &m_client;
    std::shared_ptr<zelvor::async::TimerSource> m_timers;
    QPointer<zelvor::backend::RealtimeChannel> m_channel;
    std::unique_ptr<QObject> m_stream;
    std::optional<zelvor::async::CancellationSource> m_subscription;
    std::optional<QUuid> m_currentUserId;
};
