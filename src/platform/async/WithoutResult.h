#pragma once

#include <QCoro/QCoroTask>

#include <utility>

namespace zelvor::async {

// `task` with its result dropped, for starting work whose outcome shows elsewhere (in the state
// of the object that runs it) with runInBackground.
template <typename T>
QCoro::Task<> withoutResult(QCoro::Task<T> task)
{
    co_await std::move(task);
}

} // namespace zelvor::async
