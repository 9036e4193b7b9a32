#pragma once

#include "platform/async/SingleShotTimer.h"
#include "platform/async/TimerSource.h"

#include <QObject>

#include <chrono>
#include <memory>

namespace zelvor::async {

// Lets at most one request through per interval, keeping the latest: the first request of a
// quiet spell fires at once and opens a window; requests inside the window collapse into one
// that fires when the window ends and opens the next window. Lives on the GUI thread.
class Throttler : public QObject {
    Q_OBJECT
public:
    Throttler(std::chrono::milliseconds interval, std::shared_ptr<TimerSource> timers, QObject *parent = nullptr);
    explicit Throttler(std::chrono::milliseconds interval, QObject *parent = nullptr);

    std::chrono::milliseconds interval() const { return m_interval; }
    // A request waits for the end of the current window.
    bool hasPending() const { return m_pending; }

    void submit();
    // Drops a waiting request and closes the window.
    void cancel();

signals:
    void fired();

private:
    void windowEnded();

    std::chrono::milliseconds m_interval;
    std::shared_ptr<TimerSource> m_timers;
    std::unique_ptr<SingleShotTimer> m_window;
    bool m_pending = false;
};

} // namespace zelvor::async
