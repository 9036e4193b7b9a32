/*
 * Sleeps by connecting a new timer's timeout to a local event and awaiting that event. The timer
 * and the event live in the coroutine frame until the sleep ends.
 */
#include "platform/async/Sleep.h"

#include "platform/async/AsyncEvent.h"

namespace zelvor::async {

QCoro::Task<> sleepFor(TimerSource &timers, std::chrono::milliseconds interval, CancellationToken token)
{
    token.throwIfCancelled();
    AsyncEvent elapsed;
    const auto timer = timers.createTimer();
    QObject::connect(timer.get(), &SingleShotTimer::timeout, [&elapsed] { elapsed.set(); });
    timer->start(interval);
    co_await elapsed.wait(token);
}

} // namespace zelvor::async
