#pragma once

#include <QCoro/QCoroTask>

#include <utility>

namespace zelvor::async {

// Awaits `body` and ends with true whatever happened, for work started in the background (as a
// SharedTask<bool>) whose failures the body handles or reports itself, so none escapes to those
// who await its end.
inline QCoro::Task<bool> runToEnd(QCoro::Task<> body)
{
    try {
        co_await std::move(body);
    } catch (...) {
    }
    co_return true;
}

} // namespace zelvor::async
