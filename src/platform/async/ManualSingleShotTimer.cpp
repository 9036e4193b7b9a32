/*
 * Timer driven by a ManualTimerSource: start() enters it in the source's due map, stop() removes
 * its key, and the source calls fire() at the deadline. The shared alive flag keeps a timer that
 * outlives its source from calling into it.
 */
#include "platform/async/ManualSingleShotTimer.h"

#include "platform/async/ManualTimerSource.h"

namespace zelvor::async {

ManualSingleShotTimer::ManualSingleShotTimer(ManualTimerSource &source, std::shared_ptr<bool> sourceAlive,
                                             QObject *parent)
    : SingleShotTimer(parent), m_source(source), m_sourceAlive(std::move(sourceAlive))
{
}

ManualSingleShotTimer::~ManualSingleShotTimer()
{
    stop();
}

void ManualSingleShotTimer::start(std::chrono::milliseconds interval)
{
    stop();
    if (*m_sourceAlive) {
        m_key = m_source.schedule(this, interval);
    }
}

void ManualSingleShotTimer::stop()
{
    if (m_key && *m_sourceAlive) {
        m_source.unschedule(*m_key);
    }
    m_key.reset();
}

void ManualSingleShotTimer::fire()
{
    // Reset before emitting because the source has already erased this entry, and a timeout
    // handler must see isActive() as false.
    m_key.reset();
    emit timeout();
}

} // namespace zelvor::async

#include "moc_ManualSingleShotTimer.cpp"
