#pragma once

#include "platform/async/CancellationSource.h"
#include "platform/async/CancellationToken.h"

#include <QCoro/QCoroTask>

#include <cstddef>
#include <exception>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace zelvor::async {

namespace detail {

// What a child task produces: its value, or std::monostate for a task without one.
template <typename Task>
using ChildValue =
    std::conditional_t<std::is_void_v<typename Task::value_type>, std::monostate, typename Task::value_type>;

// The first failure of a group; it cancels the rest of the group.
struct GroupFailure {
    std::exception_ptr error;
    CancellationSource *group = nullptr;

    void record(std::exception_ptr failure)
    {
        if (!error) {
            error = std::move(failure);
            group->cancel();
        }
    }
};

template <typename Start, typename Value>
QCoro::Task<> runChild(Start start, CancellationToken token, std::optional<Value> *out, GroupFailure *failure)
{
    try {
        token.throwIfCancelled();
        if constexpr (std::is_same_v<Value, std::monostate>) {
            co_await start(token);
            out->emplace();
        } else {
            out->emplace(co_await start(token));
        }
    } catch (...) {
        failure->record(std::current_exception());
    }
}

} // namespace detail

// Structured parallel work. Each argument starts one child task from the token it is given;
// all children start at once and all are awaited. The first child to fail cancels the others
// (their tokens), and once every child has ended that first error is rethrown. Cancelling the
// parent token cancels every child. A child without a value yields std::monostate.
//
//   auto [profile, projects] = co_await whenAllOrCancel(token,
//       [&](CancellationToken t) { return repo.fetchProfile(id, t); },
//       [&](CancellationToken t) { return repo.fetchProjects(t); });
template <typename... Starts>
QCoro::Task<std::tuple<detail::ChildValue<std::invoke_result_t<Starts, CancellationToken>>...>>
whenAllOrCancel(CancellationToken parent, Starts... starts)
{
    CancellationSource group(parent);
    detail::GroupFailure failure{{}, &group};
    std::tuple<std::optional<detail::ChildValue<std::invoke_result_t<Starts, CancellationToken>>>...> values;
    std::tuple<Starts...> startTuple(std::move(starts)...);
    std::vector<QCoro::Task<>> children;
    children.reserve(sizeof...(Starts));
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (children.push_back(
             detail::runChild(std::move(std::get<I>(startTuple)), group.token(), &std::get<I>(values), &failure)),
         ...);
    }
    (std::index_sequence_for<Starts...>{});
    for (auto &child : children) {
        co_await child;
    }
    if (failure.error) {
        std::rethrow_exception(failure.error);
    }
    co_return std::apply([](auto &...value) { return std::make_tuple(std::move(*value)...); }, values);
}

// The same for a list: one child per item, start(item, token) giving its task; the values come
// back in the order of the items.
template <typename Item, typename Start>
QCoro::Task<std::vector<detail::ChildValue<std::invoke_result_t<Start, const Item &, CancellationToken>>>>
mapAllOrCancel(CancellationToken parent, std::vector<Item> items, Start start)
{
    using Value = detail::ChildValue<std::invoke_result_t<Start, const Item &, CancellationToken>>;
    CancellationSource group(parent);
    detail::GroupFailure failure{{}, &group};
    std::vector<std::optional<Value>> values(items.size());
    std::vector<QCoro::Task<>> children;
    children.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto startOne = [&start, &item = items[i]](CancellationToken token) { return start(item, token); };
        children.push_back(detail::runChild(startOne, group.token(), &values[i], &failure));
    }
    for (auto &child : children) {
        co_await child;
    }
    if (failure.error) {
        std::rethrow_exception(failure.error);
    }
    std::vector<Value> results;
    results.reserve(values.size());
    for (auto &value : values) {
        results.push_back(std::move(*value));
    }
    co_return results;
}

} // namespace zelvor::async
