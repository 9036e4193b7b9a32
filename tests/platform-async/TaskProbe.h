/*
 * Lets a test watch a QCoro task without awaiting it. observe starts a coroutine that awaits the
 * task and writes its value or exception into a shared TaskProbe. It returns the probe while the
 * task may still be pending, so tests step time and read done, value and error from it.
 */
#pragma once

#include "platform/async/CancelledError.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

// Watches a running task so a test can step time and look at how the task ended.
template <typename T>
struct TaskProbe {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Stored> value;
    std::exception_ptr error;
    bool done = false;

    bool cancelled() const { return zelvor::async::isCancellation(error); }
    bool failed() const { return error != nullptr; }
};

template <typename T>
QCoro::Task<> observeInto(QCoro::Task<T> task, std::shared_ptr<TaskProbe<T>> probe)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            // A void task stores true, so a finished void task also has a value.
            probe->value.emplace(true);
        } else {
            probe->value.emplace(co_await task);
        }
    } catch (...) {
        probe->error = std::current_exception();
    }
    probe->done = true;
}

template <typename T>
std::shared_ptr<TaskProbe<T>> observe(QCoro::Task<T> task)
{
    auto probe = std::make_shared<TaskProbe<T>>();
    observeInto(std::move(task), probe);
    return probe;
}
