#pragma once

#include "services/session/MacNotificationActivation.h"

#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <optional>

// The queue of clicked notifications as the session meets it: its head, and the claim,
// acknowledgement and release of an activation for its recipient.
class MacActivationRouting : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual std::optional<MacNotificationActivation> pendingActivation() const = 0;
    virtual std::optional<MacNotificationActivation> claim(const QUuid &activationId, const QUuid &recipient) = 0;
    virtual bool acknowledge(const QUuid &activationId, const QUuid &recipient) = 0;
    virtual void release(const QUuid &activationId, const QUuid &recipient) = 0;

signals:
    void pendingActivationChanged();
};
