/*
 * Passes MacActivationRouting's calls straight to the push service's Mac activation methods. It
 * re-emits the service's pendingMacActivationChanged as pendingActivationChanged, so listeners on
 * the routing interface see the queue change.
 */
#include "app/PushActivationRouting.h"

#include "services/session/PushNotificationService.h"

PushActivationRouting::PushActivationRouting(PushNotificationService &push, QObject *parent)
    : MacActivationRouting(parent), m_push(push)
{
    connect(&m_push, &PushNotificationService::pendingMacActivationChanged, this,
            &MacActivationRouting::pendingActivationChanged);
}

std::optional<MacNotificationActivation> PushActivationRouting::pendingActivation() const
{
    return m_push.pendingMacActivation();
}

// Claim, acknowledge and release pass the activation id and recipient on unchanged, and their
// results are the service's own.
std::optional<MacNotificationActivation> PushActivationRouting::claim(const QUuid &activationId, const QUuid &recipient)
{
    return m_push.claimMacActivation(activationId, recipient);
}

bool PushActivationRouting::acknowledge(const QUuid &activationId, const QUuid &recipient)
{
    return m_push.acknowledgeMacActivation(activationId, recipient);
}

void PushActivationRouting::release(const QUuid &activationId, const QUuid &recipient)
{
    m_push.releaseMacActivation(activationId, recipient);
}

#include "moc_PushActivationRouting.cpp"
