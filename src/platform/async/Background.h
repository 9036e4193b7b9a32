#pragma once

#include "platform/async/AsyncEvent.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace zelvor::async {

namespace detail {

template <typename Value>
struct BackgroundOutcome {
    AsyncEvent done;
    std::optional<std::conditional_t<std::is_void_v<Value>, bool, Value>> value;
    std::exception_ptr error;
};

} // namespace detail

// Runs blocking work (file I/O, sealing, large JSON) on a pool thread and resumes the awaiting
// coroutine on its own thread, which needs a running event loop. The work cannot be abandoned
// half-way: the awaiter waits for it to end, so work that should stop early watches a token.
// Exceptions thrown by the work are rethrown to the awaiter.
template <typename Work>
auto runInBackground(Work work, QThreadPool *pool = QThreadPool::globalInstance(), int priority = 0)
    -> QCoro::Task<std::invoke_result_t<Work>>
{
    using Value = std::invoke_result_t<Work>;
    auto outcome = std::make_shared<detail::BackgroundOutcome<Value>>();
    // Lives on the awaiting thread; the pool thread posts the result back through it.
    auto receiver = std::make_unique<QObject>();
    QObject *target = receiver.get();
    // Held by pointer: the pool takes a copyable function, and the work may be move-only.
    auto shared = std::make_shared<Work>(std::move(work));
    pool->start(
        [shared, outcome, target] {
            auto &work = *shared;
            try {
                if constexpr (std::is_void_v<Value>) {
                    work();
                    outcome->value.emplace(true);
                } else {
                    outcome->value.emplace(work());
                }
            } catch (...) {
                outcome->error = std::current_exception();
            }
            QMetaObject::invokeMethod(
                target, [outcome] { outcome->done.set(); }, Qt::QueuedConnection);
        },
        priority);
    co_await outcome->done.wait();
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    if constexpr (!std::is_void_v<Value>) {
        co_return std::move(*outcome->value);
    }
}

} // namespace zelvor::async
