#pragma once

// The local backend that the ctest fixture started (ZELVOR_TEST_BACKEND_DIR) as the demo
// workspace: its address and keys, the demo people, clients signed in as one of them, and a
// service client that sees every row (to set up and inspect what a test needs).

#include "platform/backend/BackendClient.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>

#include <exception>
#include <memory>
#include <optional>

namespace zelvor::testing {

struct DemoPerson {
    QString email;
    QString password;
    QString role;
};

class DemoBackend {
public:
    // The seeded people and projects of the demo workspace.
    static const QUuid maya;  // manager, member of every team project
    static const QUuid theo;  // member of "Website Relaunch" and "Mobile App"
    static const QUuid priya; // member of "Website Relaunch" and "Mobile App"
    static const QUuid jonas; // member of "Website Relaunch" and "Marketing"
    static const QUuid websiteRelaunch;
    static const QUuid mobileApp;
    static const QUuid marketing;
    static const QUuid mayaPersonalBucket;

    static QUrl url();
    static QByteArray anonKey();
    static QByteArray serviceRoleKey();
    static QString storageDir();
    static const QList<DemoPerson> &people();
    static const DemoPerson &person(const QString &emailPrefix);
    // The demo person with the role ("pm", "member", ...); `index` counts those with it.
    static const DemoPerson &personWithRole(const QString &role, int index = 0);

    // A client that is not signed in; the web application's base URL is the gateway's.
    static std::unique_ptr<backend::BackendClient> client();
    // A client signed in as the demo person whose e-mail begins with `emailPrefix` ("maya").
    static std::unique_ptr<backend::BackendClient> signedIn(const QString &emailPrefix);
    // The same through `through` (a relay in front of the gateway).
    static std::unique_ptr<backend::BackendClient> signedIn(const QString &emailPrefix, const QUrl &through);
    // A client that acts as the service role: it sees and changes every row.
    static std::unique_ptr<backend::BackendClient> service();
};

namespace detail {
// Waits a turn of the event loop first (waiting on a task that has already finished would never
// return) and keeps the failure, which would otherwise leave the wait hanging.
template <typename T>
QCoro::Task<> settle(QCoro::Task<T> task, std::exception_ptr &failure, std::optional<T> &value)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    try {
        value.emplace(co_await std::move(task));
    } catch (...) {
        failure = std::current_exception();
    }
}

inline QCoro::Task<> settle(QCoro::Task<> task, std::exception_ptr &failure)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
}
} // namespace detail

// Runs the task to completion on a nested event loop; its failure is thrown here.
template <typename T>
T run(QCoro::Task<T> &&task)
{
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(detail::settle(std::move(task), failure));
        if (failure)
            std::rethrow_exception(failure);
    } else {
        std::optional<T> value;
        QCoro::waitFor(detail::settle(std::move(task), failure, value));
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*value);
    }
}

} // namespace zelvor::testing
