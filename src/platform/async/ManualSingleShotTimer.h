#pragma once

#include "platform/async/SingleShotTimer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace zelvor::async {

class ManualTimerSource;

// A timer of a ManualTimerSource; it fires only when the source's time is advanced.
class ManualSingleShotTimer final : public SingleShotTimer {
    Q_OBJECT
public:
    ManualSingleShotTimer(ManualTimerSource &source, std::shared_ptr<bool> sourceAlive, QObject *parent);
    ~ManualSingleShotTimer() override;

    void start(std::chrono::milliseconds interval) override;
    void stop() override;
    bool isActive() const override { return m_key.has_value(); }

private:
    friend class ManualTimerSource;
    void fire();

    ManualTimerSource &m_source;
    std::shared_ptr<bool> m_sourceAlive;
    std::optional<std::pair<std::chrono::milliseconds, std::uint64_t>> m_key;
};

} // namespace zelvor::async
