/*
 * Tracks the soonest future end among the watched working rows and reports it with one single-shot
 * timer. watch() picks that deadline and arms the timer; each timeout then checks the clock again,
 * re-arming while the deadline still lies ahead and emitting expired() once it has passed. No
 * single wait is longer than longestWait, so a stalled timer is noticed within that cap.
 */
#include "viewmodels/pipeline/PipelineWorkingExpiry.h"

#include "platform/async/SingleShotTimer.h"

#include <algorithm>

PipelineWorkingExpiry::PipelineWorkingExpiry(std::shared_ptr<const Clock> clock, zelvor::async::TimerSource &timers,
                                             QObject *parent)
    : QObject(parent), m_clock(std::move(clock)), m_timer(timers.createTimer())
{
    connect(m_timer.get(), &zelvor::async::SingleShotTimer::timeout, this, [this] {
        // With a deadline still ahead, the wait must have been cut short by the cap, so the timer
        // is armed for the rest instead of reporting early.
        if (m_deadline && m_clock->now() < *m_deadline)
            arm();
        else
            emit expired();
    });
}

PipelineWorkingExpiry::~PipelineWorkingExpiry() = default;

void PipelineWorkingExpiry::watch(const QList<TaskPipelineWorking> &rows, Timestamp now)
{
    // Stopping and clearing first means a call with no future rows leaves nothing pending from an
    // earlier watch.
    m_timer->stop();
    m_deadline.reset();
    for (const TaskPipelineWorking &row : rows) {
        // Ends already reached at `now` are skipped. For example, ends at now−5 min, now+10 min
        // and now+20 min give a deadline of now+10 min.
        if (row.workingUntil > now && (!m_deadline || row.workingUntil < *m_deadline))
            m_deadline = row.workingUntil;
    }
    if (m_deadline)
        arm();
}

void PipelineWorkingExpiry::arm()
{
    // A clock already past the deadline gives a negative span, which is clamped to zero so the
    // timer fires at once.
    const qint64 micros = std::max<qint64>(0, m_clock->now().microsTo(*m_deadline));
    // Rounds up to whole milliseconds so the timer never fires before the deadline. For example,
    // 1500 microseconds become a 2 ms wait.
    const std::chrono::milliseconds wait{(micros + Timestamp::microsPerMilli - 1) / Timestamp::microsPerMilli};
    m_timer->start(std::min<std::chrono::milliseconds>(wait, longestWait));
}

#include "moc_PipelineWorkingExpiry.cpp"
