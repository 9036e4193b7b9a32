#pragma once

#include "platform/async/TimerSource.h"

#include <QElapsedTimer>

namespace zelvor::async {

// Real time: Qt's monotonic clock and precise QTimers on the calling thread's event loop.
class SystemTimerSource final : public TimerSource {
public:
    SystemTimerSource();

    std::chrono::milliseconds elapsed() const override;
    std::unique_ptr<SingleShotTimer> createTimer(QObject *parent = nullptr) override;

private:
    QElapsedTimer m_started;
};

} // namespace zelvor::async
