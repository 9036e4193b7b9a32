#pragma once

#include "platform/async/SharedTask.h"

#include <QCoro/QCoroTask>
#include <QtCore/QLoggingCategory>

#include <exception>
#include <utility>

namespace zelvor::async {

// Where background work that failed is logged unless its starter names a category.
const QLoggingCategory &backgroundLog();
// Logs a failure that escaped background work; a cancellation is the normal end of cancelled
// work and is not logged.
void reportBackgroundFailure(const std::exception_ptr &failure, const QLoggingCategory &category);

// Awaits `body` and ends with true whatever happened, for work started in the background (as a
// SharedTask<bool>) whose failures the body handles or reports itself, so none escapes to those
// who await its end. A failure that does escape the body is logged to `category`.
inline QCoro::Task<bool> runToEnd(QCoro::Task<> body, const QLoggingCategory &category = backgroundLog())
{
    try {
        co_await std::move(body);
    } catch (...) {
        reportBackgroundFailure(std::current_exception(), category);
    }
    co_return true;
}

// Starts `body` and lets it run to its end with nobody waiting: for work whose outcome the body
// handles itself. What escapes it is logged as runToEnd does.
inline void runInBackground(QCoro::Task<> body, const QLoggingCategory &category = backgroundLog())
{
    SharedTask<bool>::start(runToEnd(std::move(body), category));
}

} // namespace zelvor::async
