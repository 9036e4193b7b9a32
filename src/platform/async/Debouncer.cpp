/*
 * Debounces through one single-shot timer taken from a timer source; the system source is the
 * default, and another can be passed in.
 */
#include "platform/async/Debouncer.h"

#include "platform/async/SystemTimerSource.h"

namespace zelvor::async {

Debouncer::Debouncer(std::chrono::milliseconds interval, std::shared_ptr<TimerSource> timers, QObject *parent)
    : QObject(parent), m_interval(interval), m_timers(std::move(timers)), m_timer(m_timers->createTimer(this))
{
    // The timer's timeout is relayed as this object's fired signal, the same signal that flush
    // emits.
    connect(m_timer.get(), &SingleShotTimer::timeout, this, &Debouncer::fired);
}

Debouncer::Debouncer(std::chrono::milliseconds interval, QObject *parent)
    : Debouncer(interval, std::make_shared<SystemTimerSource>(), parent)
{
}

bool Debouncer::isPending() const
{
    return m_timer->isActive();
}

void Debouncer::schedule()
{
    m_timer->start(m_interval);
}

void Debouncer::cancel()
{
    m_timer->stop();
}

void Debouncer::flush()
{
    // Emits only when a firing is pending, so flushing an idle debouncer does nothing; the timer
    // is stopped first so the same firing cannot come twice.
    if (m_timer->isActive()) {
        m_timer->stop();
        emit fired();
    }
}

} // namespace zelvor::async

#include "moc_Debouncer.cpp"
