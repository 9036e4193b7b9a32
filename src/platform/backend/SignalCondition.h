#pragma once

#include "platform/async/AsyncEvent.h"

#include <QCoro/QCoroTask>

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

namespace zelvor::backend {

// Waits until `condition` holds, checking it now and each time `sender` emits `signal`, for at
// most `timeout` (none when negative). True when the condition held; false on time-out or when
// the sender went away. The waiter resumes from the event loop, never inside the sender's
// signal, so the sender finishes what it was doing first; connections belong to the wait.
template <typename Sender, typename Signal>
QCoro::Task<bool> waitForCondition(Sender *sender, Signal signal, std::function<bool()> condition,
                                   std::chrono::milliseconds timeout)
{
    if (condition())
        co_return true;
    struct State {
        async::AsyncEvent event;
        QObject context;
        QTimer timer;
        bool satisfied = false;
        bool finishing = false;
    };
    auto state = std::make_shared<State>();
    State *raw = state.get();
    // Resuming later from the event loop: a queued call to a context that is gone is dropped.
    const auto finish = [raw](bool satisfied) {
        if (raw->finishing)
            return;
        raw->finishing = true;
        raw->satisfied = satisfied;
        raw->timer.stop();
        QMetaObject::invokeMethod(
            &raw->context, [raw] { raw->event.set(); }, Qt::QueuedConnection);
    };
    QObject::connect(sender, signal, &raw->context, [condition, finish] {
        if (condition())
            finish(true);
    });
    QObject::connect(sender, &QObject::destroyed, &raw->context, [finish] { finish(false); });
    if (timeout.count() >= 0) {
        raw->timer.setSingleShot(true);
        QObject::connect(&raw->timer, &QTimer::timeout, &raw->context, [finish] { finish(false); });
        raw->timer.start(timeout);
    }
    co_await raw->event.wait();
    co_return state->satisfied;
}

} // namespace zelvor::backend
