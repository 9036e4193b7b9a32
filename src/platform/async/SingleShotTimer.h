#pragma once

#include <QObject>

#include <chrono>

namespace zelvor::async {

// A timer that fires once after the interval it was started with. Starting an active timer
// restarts it. Made by a TimerSource so that tests can drive time by hand.
class SingleShotTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void timeout();
};

} // namespace zelvor::async
