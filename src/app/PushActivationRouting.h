/*
 * Declares the routing adapter over PushNotificationService through which the session handles
 * clicked notifications.
 */
#pragma once

#include "app/MacActivationRouting.h"

class PushNotificationService;

// The session's view of the push service's queue of clicked notifications.
class PushActivationRouting final : public MacActivationRouting {
    Q_OBJECT
public:
    explicit PushActivationRouting(PushNotificationService &push, QObject *parent = nullptr);

    std::optional<MacNotificationActivation> pendingActivation() const override;
    std::optional<MacNotificationActivation> claim(const QUuid &activationId, const QUuid &recipient) override;
    bool acknowledge(const QUuid &activationId, const QUuid &recipient) override;
    void release(const QUuid &activationId, const QUuid &recipient) override;

private:
    // Not owned: the push service must outlive this object, whose constructor connects to it.
    PushNotificationService &m_push;
};
