#pragma once

#include "models/ActivityEvent.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

// Writes one row of the backend's activity log. log() starts the insert and returns at once; it
// never throws, and a failed insert is only logged by the writer (never shown, never retried).
// The activity log service implements it; the domain's activity helpers write through it.
class ActivityLogWriter {
public:
    virtual ~ActivityLogWriter() = default;

    virtual void log(const QUuid &userId, const QString &action, ActivityEvent::TargetType targetType,
                     const QUuid &targetId, const QString &targetName) = 0;
};
