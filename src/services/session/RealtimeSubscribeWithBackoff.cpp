/*
 * Subscribes a channel in a loop and reports each failed attempt, then waits with a cancellable
 * sleep that doubles up to the cap. The loop ends on success, on cancellation, when the channel is
 * destroyed, or when the subscription is no longer wanted.
 */
#include "services/session/RealtimeSubscribeWithBackoff.h"

#include "platform/async/CancelledError.h"
#include "platform/async/Sleep.h"
#include "platform/backend/RealtimeChannel.h"
#include "platform/logging/ExceptionText.h"

#include <algorithm>
#include <exception>

QCoro::Task<bool> RealtimeSubscribeWithBackoff::run(QPointer<zelvor::backend::RealtimeChannel> channel,
                                                    std::shared_ptr<zelvor::async::TimerSource> timers,
                                                    zelvor::async::CancellationToken token) const
{
    // Copies: the owner of this value may be gone by the time an attempt returns.
    const auto wanted = stillWanted;
    const auto report = retrying;
    auto delay = firstRetryDelay;
    while (!token.isCancelled() && channel) {
        std::exception_ptr failure;
        try {
            co_await channel->subscribe(token);
        } catch (...) {
            failure = std::current_exception();
        }
        // Evaluated after the attempt whatever its outcome, so a join that succeeds for a service
        // that has moved on still returns false.
        const bool current = !token.isCancelled() && wanted();
        if (!failure)
            co_return current;
        if (zelvor::async::isCancellation(failure) || !current)
            co_return false;
        report(zelvor::logging::exceptionText(failure));
        try {
            co_await zelvor::async::sleepFor(*timers, delay, token);
        } catch (...) {
            co_return false;
        }
        // With the constants the waits run 1 s, 2 s, 4 s, 8 s, then 8 s for every later retry.
        delay = std::min(delay * 2, maximumRetryDelay);
    }
    co_return false;
}
