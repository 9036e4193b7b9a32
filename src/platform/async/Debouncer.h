#pragma once

#include "platform/async/SingleShotTimer.h"
#include "platform/async/TimerSource.h"

#include <QObject>

#include <chrono>
#include <memory>

namespace zelvor::async {

// Turns a burst of requests into one: fired() is emitted once the interval has passed
// without a new request. Lives on the GUI thread like its owner.
class Debouncer : public QObject {
    Q_OBJECT
public:
    Debouncer(std::chrono::milliseconds interval, std::shared_ptr<TimerSource> timers, QObject *parent = nullptr);
    explicit Debouncer(std::chrono::milliseconds interval, QObject *parent = nullptr);

    std::chrono::milliseconds interval() const { return m_interval; }
    bool isPending() const;

    // Starts or restarts the quiet period.
    void schedule();
    // Drops the pending request, if any.
    void cancel();
    // Fires a pending request now instead of at the end of its quiet period.
    void flush();

signals:
    void fired();

private:
    std::chrono::milliseconds m_interval;
    std::shared_ptr<TimerSource> m_timers;
    std::unique_ptr<SingleShotTimer> m_timer;
};

} // namespace zelvor::async
