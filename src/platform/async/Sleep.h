#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/TimerSource.h"

#include <QCoro/QCoroTask>

#include <chrono>

namespace zelvor::async {

// Suspends for the interval on the source's monotonic time. Cancelling the token ends the
// sleep at once with CancelledError.
QCoro::Task<> sleepFor(TimerSource &timers, std::chrono::milliseconds interval, CancellationToken token = {});

} // namespace zelvor::async
