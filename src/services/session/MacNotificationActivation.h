#pragma once

#include "platform/foundation/Timestamp.h"

#include <QUuid>
#include <optional>

// One clicked notification waiting to be revealed: a fresh id, the account it was sent to, and
// the project, task or calendar item (with the occurrence start) it is about.
struct MacNotificationActivation {
    QUuid id;
    QUuid recipientUserId;
    std::optional<QUuid> projectId;
    std::optional<QUuid> taskId;
    std::optional<QUuid> calendarItemId;
    std::optional<Timestamp> occurrenceStart;

    friend bool operator==(const MacNotificationActivation &, const MacNotificationActivation &) = default;
};
