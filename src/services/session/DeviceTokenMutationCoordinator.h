#pragma once

#include "platform/async/SharedTask.h"
#include "services/session/DeviceTokenClaimTicket.h"

#include <QCoro/QCoroTask>

#include <QObject>
#include <functional>
#include <optional>

// Runs device-token claims and releases one after another, in the order they were submitted.
// A claim runs only if its ticket is still current when its turn comes; a release always runs,
// after everything submitted before it, and makes every earlier ticket stale. GUI thread.
class DeviceTokenMutationCoordinator : public QObject {
    Q_OBJECT
public:
    using Operation = std::function<QCoro::Task<void>()>;
    // The result of a release: it has run.
    struct Done { };

    explicit DeviceTokenMutationCoordinator(QObject *parent = nullptr);

    // Makes the account active and allows claims; a new generation unless it already was.
    DeviceTokenClaimTicket activate(const QUuid &userId);
    // The current ticket for the account, none while claims are suspended or another is active.
    std::optional<DeviceTokenClaimTicket> ticket(const QUuid &userId) const;
    bool isCurrent(const DeviceTokenClaimTicket &ticket) const;
    // Every ticket becomes stale; no account is active.
    void suspendClaims();

    // True when the operation ran, false when the ticket had gone stale first; the operation's
    // error otherwise.
    zelvor::async::SharedTask<bool> enqueueClaim(DeviceTokenClaimTicket ticket, Operation operation);
    // Suspends claims, then runs the operation after everything submitted before; its error
    // is the task's.
    zelvor::async::SharedTask<Done> enqueueRelease(Operation operation);

    quint64 generation() const { return m_generation; }
    bool claimsSuspended() const { return m_claimsSuspended; }

private:
    void chainAfter(zelvor::async::SharedTask<Done> link) { m_tail = std::move(link); }

    quint64 m_generation = 0;
    std::optional<QUuid> m_activeUserId;
    bool m_claimsSuspended = true;
    zelvor::async::SharedTask<Done> m_tail;
};
