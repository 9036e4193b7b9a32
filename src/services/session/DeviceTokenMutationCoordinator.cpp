/*
 * Serialises device-token mutations by chaining each one behind m_tail. m_tail is a link that
 * completes when the previous mutation ends, whether it succeeded or failed. A claim checks its
 * ticket only when its turn comes, so a release submitted after it can still stop it by changing
 * the generation. Releases ignore tickets and always run.
 */
#include "services/session/DeviceTokenMutationCoordinator.h"

#include <QCoro/QCoroTimer>

#include <QPointer>
#include <chrono>

using zelvor::async::SharedTask;

namespace {

using Done = DeviceTokenMutationCoordinator::Done;

// Mutations start from the event loop, never inside the call that submits them, so that work
// submitted right after (a release after a claim) is already known when a turn comes.
QCoro::Task<void> awaitTurn(SharedTask<Done> previous)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    // An invalid tail means nothing was submitted before, so the turn comes right after the yield.
    if (previous.isValid()) {
        try {
            co_await previous.result();
        } catch (...) {
            // A failed mutation never blocks the chain.
        }
    }
}

QCoro::Task<bool> runClaim(QPointer<DeviceTokenMutationCoordinator> coordinator, SharedTask<Done> previous,
                           DeviceTokenClaimTicket ticket, DeviceTokenMutationCoordinator::Operation operation)
{
    co_await awaitTurn(std::move(previous));
    // The check comes after the wait, not at submission: a release queued in the meantime has
    // bumped the generation, so this claim answers false without running its operation.
    if (!coordinator || !coordinator->isCurrent(ticket))
        co_return false;
    co_await operation();
    co_return true;
}

QCoro::Task<Done> runRelease(SharedTask<Done> previous, DeviceTokenMutationCoordinator::Operation operation)
{
    co_await awaitTurn(std::move(previous));
    co_await operation();
    co_return Done{};
}

template <typename T>
QCoro::Task<Done> linkAfter(SharedTask<T> mutation)
{
    // The link swallows the mutation's error so that the next mutation's wait never throws; the
    // submitter still sees the error through the task it was handed.
    try {
        co_await mutation.result();
    } catch (...) {
    }
    co_return Done{};
}

} // namespace

DeviceTokenMutationCoordinator::DeviceTokenMutationCoordinator(QObject *parent) : QObject(parent)
{
}

DeviceTokenClaimTicket DeviceTokenMutationCoordinator::activate(const QUuid &userId)
{
    // Activating the account that is already active while claims run keeps the generation, so
    // tickets already handed out stay current.
    if (m_claimsSuspended || m_activeUserId != userId) {
        ++m_generation;
        m_activeUserId = userId;
        m_claimsSuspended = false;
    }
    return {m_generation, userId};
}

std::optional<DeviceTokenClaimTicket> DeviceTokenMutationCoordinator::ticket(const QUuid &userId) const
{
    if (m_claimsSuspended || m_activeUserId != userId)
        return std::nullopt;
    return DeviceTokenClaimTicket{m_generation, userId};
}

bool DeviceTokenMutationCoordinator::isCurrent(const DeviceTokenClaimTicket &ticket) const
{
    return !m_claimsSuspended && ticket.generation == m_generation && m_activeUserId == ticket.userId;
}

void DeviceTokenMutationCoordinator::suspendClaims()
{
    ++m_generation;
    m_activeUserId.reset();
    m_claimsSuspended = true;
}

SharedTask<bool> DeviceTokenMutationCoordinator::enqueueClaim(DeviceTokenClaimTicket ticket, Operation operation)
{
    // The claim receives the current tail first and only then becomes the new tail through its
    // link; this order is what puts it behind everything submitted earlier.
    auto claim = SharedTask<bool>::start(runClaim(QPointer(this), m_tail, ticket, std::move(operation)));
    chainAfter(SharedTask<Done>::start(linkAfter(claim)));
    return claim;
}

SharedTask<Done> DeviceTokenMutationCoordinator::enqueueRelease(Operation operation)
{
    suspendClaims();
    auto release = SharedTask<Done>::start(runRelease(m_tail, std::move(operation)));
    chainAfter(SharedTask<Done>::start(linkAfter(release)));
    return release;
}

#include "moc_DeviceTokenMutationCoordinator.cpp"
