#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace zelvor::async {

namespace detail {

template <typename T>
QCoro::Task<> driveToEnd(QCoro::Task<T> task, std::optional<T> *value, std::exception_ptr *error, bool *done,
                         QEventLoop *loop)
{
    try {
        value->emplace(co_await task);
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
    loop->quit();
}

inline QCoro::Task<> driveToEnd(QCoro::Task<> task, std::optional<bool> *value, std::exception_ptr *error, bool *done,
                                QEventLoop *loop)
{
    try {
        co_await task;
        value->emplace(true);
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
    loop->quit();
}

} // namespace detail

// Runs a nested event loop until the task ends and returns its value or rethrows its error.
// For tests and program start-up only: pages and services await instead. (QCoro::waitFor of
// this QCoro version never returns when the task throws.)
template <typename T>
T blockingWait(QCoro::Task<T> task)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Stored> value;
    auto driver = detail::driveToEnd(std::move(task), &value, &error, &done, &loop);
    if (!done) {
        loop.exec();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*value);
    }
}

} // namespace zelvor::async
