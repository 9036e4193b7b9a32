/*
 * Real-time TimerSource: elapsed time comes from a QElapsedTimer started at construction. Each
 * timer wraps a single-shot QTimer and forwards its timeout as the SingleShotTimer signal.
 */
#include "platform/async/SystemTimerSource.h"

#include <QTimer>

namespace zelvor::async {

namespace {

class QtSingleShotTimer final : public SingleShotTimer {
public:
    // The member QTimer has this wrapper as its parent, so it follows the wrapper's thread.
    explicit QtSingleShotTimer(QObject *parent) : SingleShotTimer(parent), m_timer(this)
    {
        m_timer.setSingleShot(true);
        // Debounce and throttle intervals are short; the default coarse timer may be 5% off.
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &SingleShotTimer::timeout);
    }

    // QTimer::start restarts a running timer, which gives SingleShotTimer its restart rule.
    void start(std::chrono::milliseconds interval) override { m_timer.start(interval); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

SystemTimerSource::SystemTimerSource()
{
    m_started.start();
}

std::chrono::milliseconds SystemTimerSource::elapsed() const
{
    return std::chrono::milliseconds(m_started.elapsed());
}

std::unique_ptr<SingleShotTimer> SystemTimerSource::createTimer(QObject *parent)
{
    return std::make_unique<QtSingleShotTimer>(parent);
}

} // namespace zelvor::async
