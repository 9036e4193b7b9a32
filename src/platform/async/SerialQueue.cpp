/*
 * Runs queued jobs one at a time. push() appends to a lane that is shared with a background drain,
 * starting the drain when none is running. drain() pops jobs in order, skips dropped ones and
 * awaits each job to its end.
 */
#include "platform/async/SerialQueue.h"

#include "platform/async/RunToEnd.h"

#include <algorithm>

namespace zelvor::async {

SerialQueue::SerialQueue(QObject *parent) : QObject(parent)
{
}

SerialQueue::~SerialQueue()
{
    // A running drain holds its own reference to the lane, so emptying the lane here makes that
    // drain stop after its current job.
    auto waiting = std::move(m_lane->waiting);
    m_lane->waiting.clear();
    for (const auto &job : waiting) {
        dropJob(*job);
    }
}

QCoro::Task<> SerialQueue::whenIdle()
{
    co_await enqueue([]() -> QCoro::Task<> { co_return; });
}

int SerialQueue::pendingCount() const
{
    const auto queued =
        std::count_if(m_lane->waiting.begin(), m_lane->waiting.end(), [](const auto &job) { return !job->dropped; });
    // Dropped jobs stay in the deque until drain pops them, so they are left out of the count.
    return static_cast<int>(queued) + (m_lane->running ? 1 : 0);
}

void SerialQueue::push(const std::shared_ptr<Job> &job)
{
    std::weak_ptr<Job> weakJob = job;
    // The callback holds a weak pointer so it does not keep the job alive, and it ignores a job
    // that has already started.
    job->dropOnCancel = job->token.onCancelled([weakJob] {
        if (auto cancelled = weakJob.lock(); cancelled && !cancelled->started) {
            dropJob(*cancelled);
        }
    });
    if (job->dropped) {
        return;
    }
    m_lane->waiting.push_back(job);
    if (!m_lane->running) {
        // Drains on its own; every job reports its outcome through its own handle.
        runInBackground(drain(m_lane));
    }
}

QCoro::Task<> SerialQueue::drain(std::shared_ptr<Lane> lane)
{
    lane->running = true;
    while (!lane->waiting.empty()) {
        const auto job = lane->waiting.front();
        lane->waiting.pop_front();
        if (job->dropped) {
            continue;
        }
        job->started = true;
        job->dropOnCancel.reset();
        co_await job->run();
    }
    lane->running = false;
}

void SerialQueue::dropJob(Job &job)
{
    if (job.dropped || job.started) {
        return;
    }
    job.dropped = true;
    job.drop();
}

} // namespace zelvor::async

#include "moc_SerialQueue.cpp"
