/*
 * Simulated time for tests: timers sit in a map ordered by deadline, then by start sequence, and
 * advance() fires them in that order. It sets the time to each deadline before firing and moves an
 * optional wall clock along.
 */
#include "platform/async/ManualTimerSource.h"

#include "platform/async/ManualSingleShotTimer.h"
#include "platform/foundation/ManualClock.h"

#include <algorithm>

namespace zelvor::async {

ManualTimerSource::ManualTimerSource(ManualClock *wallClock) : m_wallClock(wallClock)
{
}

ManualTimerSource::~ManualTimerSource()
{
    *m_alive = false;
}

std::unique_ptr<SingleShotTimer> ManualTimerSource::createTimer(QObject *parent)
{
    return std::make_unique<ManualSingleShotTimer>(*this, m_alive, parent);
}

void ManualTimerSource::advance(std::chrono::milliseconds step)
{
    const auto target = m_now + step;
    // The map is read again on each pass, so a timer started by a firing handler also fires if it
    // is due by target. From 0, advance(100) with a 30 ms timer that restarts itself for 50 ms
    // fires at 30 and at 80.
    while (!m_due.empty() && m_due.begin()->first.first <= target) {
        const auto first = m_due.begin();
        const auto deadline = first->first.first;
        QPointer<ManualSingleShotTimer> timer = first->second;
        m_due.erase(first);
        moveTo(std::max(m_now, deadline));
        if (timer) {
            timer->fire();
        }
    }
    moveTo(target);
}

ManualTimerSource::DueKey ManualTimerSource::schedule(ManualSingleShotTimer *timer, std::chrono::milliseconds interval)
{
    // A negative interval counts as zero, and the sequence keeps equal deadlines in start order.
    const DueKey key{m_now + std::max(interval, std::chrono::milliseconds(0)), m_nextSequence++};
    m_due.emplace(key, timer);
    return key;
}

void ManualTimerSource::unschedule(const DueKey &key)
{
    m_due.erase(key);
}

void ManualTimerSource::moveTo(std::chrono::milliseconds time)
{
    if (m_wallClock != nullptr && time > m_now) {
        m_wallClock->set(m_wallClock->now().addMicros((time - m_now).count() * Timestamp::microsPerMilli));
    }
    m_now = time;
}

} // namespace zelvor::async
