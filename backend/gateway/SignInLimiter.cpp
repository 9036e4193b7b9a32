/*
 * Keeps, per key, a queue of attempt times: allow trims entries outside the window and refuses
 * when the queue is full; at most once per window a sweep drops keys gone quiet.
 */
#include "SignInLimiter.h"

SignInLimiter::SignInLimiter(int maxAttempts, qint64 windowMs) : m_maxAttempts(maxAttempts), m_windowMs(windowMs)
{
}

bool SignInLimiter::allow(const QString &key, qint64 nowMs)
{
    forgetSilentKeys(nowMs);
    std::deque<qint64> &times = m_attempts[key];
    // With a 60000 ms window at now 100000, times up to 40000 drop.
    while (!times.empty() && times.front() <= nowMs - m_windowMs)
        times.pop_front();
    if (static_cast<qsizetype>(times.size()) >= m_maxAttempts)
        return false;
    times.push_back(nowMs);
    return true;
}

void SignInLimiter::forgetSilentKeys(qint64 nowMs)
{
    if (nowMs - m_lastSweepMs < m_windowMs)
        return;
    m_lastSweepMs = nowMs;
    for (auto it = m_attempts.begin(); it != m_attempts.end();) {
        if (it->empty() || it->back() <= nowMs - m_windowMs)
            it = m_attempts.erase(it);
        else
            ++it;
    }
}
