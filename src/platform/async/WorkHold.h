#pragma once

#include "platform/async/CancellationToken.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace zelvor::async {

// Holds work back until a moment comes (the launch's first frame, say): while held, whoever
// awaits whenReleased() waits; a release lets every waiter go, in the order it came. Work given
// up meanwhile (the hold is given up or goes, or the waiter's token is cancelled) learns that it
// must end unsent. May be held again after a release. Same thread only.
class WorkHold {
public:
    WorkHold() = default;
    WorkHold(const WorkHold &) = delete;
    WorkHold &operator=(const WorkHold &) = delete;
    // Gives up the work still waiting.
    ~WorkHold();

    bool isHeld() const noexcept { return m_hold != nullptr; }
    void hold();
    void release();
    // Ends the hold telling its waiters to end unsent; work that asks later goes at once.
    void giveUp();

    // True at once while nothing is held. Otherwise ends with the hold: true when it was released
    // (and `token` is not cancelled by then), false when the work was given up.
    QCoro::Task<bool> whenReleased(CancellationToken token = {});

private:
    struct Hold;

    void end(bool givenUp);

    // Shared with the waiters, which may still be resuming when this object goes.
    std::shared_ptr<Hold> m_hold;
};

} // namespace zelvor::async
