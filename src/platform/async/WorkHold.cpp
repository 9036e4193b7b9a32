/*
 * A hold is a shared record of an event and a given-up flag. Release and giveUp both clear the
 * member and then set the event, and each waiter keeps its own copy of the record so it can read
 * the flag after waking.
 */
#include "platform/async/WorkHold.h"

#include "platform/async/AsyncEvent.h"
#include "platform/async/CancelledError.h"

#include <utility>

namespace zelvor::async {

struct WorkHold::Hold {
    AsyncEvent ended;
    bool givenUp = false;
};

WorkHold::~WorkHold()
{
    giveUp();
}

void WorkHold::hold()
{
    if (!m_hold)
        m_hold = std::make_shared<Hold>();
}

void WorkHold::release()
{
    end(false);
}

void WorkHold::giveUp()
{
    end(true);
}

void WorkHold::end(bool givenUp)
{
    // Taken out first: a resumed waiter may hold again, or destroy this object.
    const std::shared_ptr<Hold> hold = std::exchange(m_hold, nullptr);
    if (!hold)
        return;
    hold->givenUp = givenUp;
    hold->ended.set();
}

QCoro::Task<bool> WorkHold::whenReleased(CancellationToken token)
{
    const std::shared_ptr<Hold> hold = m_hold;
    if (!hold)
        co_return true;
    try {
        co_await hold->ended.wait(token);
    } catch (const CancelledError &) {
        co_return false;
    }
    // A token that is cancelled just as the hold ends still counts as given up.
    co_return !hold->givenUp && !token.isCancelled();
}

} // namespace zelvor::async
