#pragma once

#include "models/TaskPipelineWorking.h"
#include "platform/async/TimerSource.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QList>
#include <QtCore/QObject>

#include <chrono>
#include <memory>
#include <optional>

namespace zelvor::async {
class SingleShotTimer;
}

// Watches the soonest end of the working-on-it marks and says when it has passed. Timers stand
// still while the computer sleeps, so the wait is never longer than `longestWait` and every
// timeout re-reads the wall clock before it reports. GUI thread.
class PipelineWorkingExpiry final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds longestWait{60};

    PipelineWorkingExpiry(std::shared_ptr<const Clock> clock, zelvor::async::TimerSource &timers,
                          QObject *parent = nullptr);
    ~PipelineWorkingExpiry() override;

    // Waits for the soonest end after `now` among `rows`; none: waits for nothing.
    void watch(const QList<TaskPipelineWorking> &rows, Timestamp now);

signals:
    // The soonest watched end has passed on the wall clock.
    void expired();

private:
    void arm();

    std::shared_ptr<const Clock> m_clock;
    std::unique_ptr<zelvor::async::SingleShotTimer> m_timer;
    std::optional<Timestamp> m_deadline;
};
