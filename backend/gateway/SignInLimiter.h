#pragma once

#include <QHash>
#include <QString>

#include <deque>

// Counts sign-in attempts per key (an address, a client's network address) over a sliding
// window and says when a key has used up its share. Keys that fell silent are forgotten.
class SignInLimiter {
public:
    SignInLimiter(int maxAttempts, qint64 windowMs);

    // Records an attempt for key at nowMs; false (and nothing recorded) once the key already
    // made maxAttempts attempts within the window before nowMs.
    bool allow(const QString &key, qint64 nowMs);

private:
    void forgetSilentKeys(qint64 nowMs);

    int m_maxAttempts;
    qint64 m_windowMs;
    qint64 m_lastSweepMs = 0;
    QHash<QString, std::deque<qint64>> m_attempts;
};
