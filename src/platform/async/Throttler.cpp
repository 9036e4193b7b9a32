/*
 * Throttles with one window timer. submit() fires at once when no window is open and otherwise
 * marks a request pending. When the window ends, a pending request fires and opens the window
 * again.
 */
#include "platform/async/Throttler.h"

#include "platform/async/SystemTimerSource.h"

namespace zelvor::async {

Throttler::Throttler(std::chrono::milliseconds interval, std::shared_ptr<TimerSource> timers, QObject *parent)
    : QObject(parent), m_interval(interval), m_timers(std::move(timers)), m_window(m_timers->createTimer(this))
{
    connect(m_window.get(), &SingleShotTimer::timeout, this, &Throttler::windowEnded);
}

Throttler::Throttler(std::chrono::milliseconds interval, QObject *parent)
    : Throttler(interval, std::make_shared<SystemTimerSource>(), parent)
{
}

void Throttler::submit()
{
    if (m_window->isActive()) {
        m_pending = true;
        return;
    }
    m_window->start(m_interval);
    emit fired();
}

void Throttler::cancel()
{
    m_pending = false;
    m_window->stop();
}

void Throttler::windowEnded()
{
    // With no pending request the window just closes, so the next submit fires at once.
    if (!m_pending) {
        return;
    }
    m_pending = false;
    m_window->start(m_interval);
    emit fired();
}

} // namespace zelvor::async

#include "moc_Throttler.cpp"
