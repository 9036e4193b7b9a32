#pragma once

#include "platform/async/TimerSource.h"

#include <QPointer>

#include <cstdint>
#include <map>
#include <memory>

class ManualClock;

namespace zelvor::async {

class ManualSingleShotTimer;

// Time that moves only when a test advances it. Timers that come due fire in deadline order
// (start order among equal deadlines), each with elapsed() set to its deadline, so timing
// rules are tested without sleeping. An optional wall clock is moved along.
class ManualTimerSource final : public TimerSource {
public:
    explicit ManualTimerSource(ManualClock *wallClock = nullptr);
    ~ManualTimerSource() override;

    std::chrono::milliseconds elapsed() const override { return m_now; }
    std::unique_ptr<SingleShotTimer> createTimer(QObject *parent = nullptr) override;

    // Moves time forward, firing every timer that comes due on the way, including timers
    // started by those that fire.
    void advance(std::chrono::milliseconds step);
    int activeTimerCount() const { return static_cast<int>(m_due.size()); }

private:
    friend class ManualSingleShotTimer;
    using DueKey = std::pair<std::chrono::milliseconds, std::uint64_t>;

    DueKey schedule(ManualSingleShotTimer *timer, std::chrono::milliseconds interval);
    void unschedule(const DueKey &key);
    void moveTo(std::chrono::milliseconds time);

    std::chrono::milliseconds m_now{0};
    std::uint64_t m_nextSequence = 0;
    std::map<DueKey, QPointer<ManualSingleShotTimer>> m_due;
    ManualClock *m_wallClock;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zelvor::async
