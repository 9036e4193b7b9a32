#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/TimerSource.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

namespace zelvor::backend {
class RealtimeChannel;
}

// How the realtime services subscribe a channel: after a failed attempt they wait and try again,
// the wait doubling from one second up to eight, for as long as the subscription is still wanted.
struct RealtimeSubscribeWithBackoff {
    static constexpr std::chrono::milliseconds firstRetryDelay{1000};
    static constexpr std::chrono::milliseconds maximumRetryDelay{8000};

    // False once the service stopped or serves another account: the loop ends quietly.
    std::function<bool()> stillWanted;
    // A failed attempt that will be retried, with the error's text (the service logs it).
    std::function<void(const QString &description)> retrying;

    // True when the channel subscribed while still wanted; false when cancelled, no longer
    // wanted, or the channel is gone.
    QCoro::Task<bool> run(QPointer<zelvor::backend::RealtimeChannel> channel,
                          std::shared_ptr<zelvor::async::TimerSource> timers,
                          zelvor::async::CancellationToken token) const;
};
