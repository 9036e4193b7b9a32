#pragma once

// Waiting in a test on the GUI thread while the event loop keeps running, so replies, timers and
// queued signals are delivered meanwhile.

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

#include <functional>

namespace zelvor::testing {

// Runs the event loop until `condition` holds or `timeoutMs` pass; returns whether it holds. The
// default is long: the whole suite shares one local backend, whose gateway answers requests and
// delivers realtime changes on one thread, so under a parallel run an answer can wait for other
// tests' requests far beyond its usual moment.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 30'000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Lets worker threads and other processes move when nothing is queued here.
        QThread::msleep(2);
    }
    return true;
}

// Runs the event loop for `ms` whatever happens, to show that something does not.
inline void processEventsFor(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace zelvor::testing
