#pragma once

#include <QtCore/QUuid>

// A clicked notification's request to reveal a project.
struct MacProjectNotificationReveal {
    QUuid projectId;
    QUuid activationId;

    friend bool operator==(const MacProjectNotificationReveal &, const MacProjectNotificationReveal &) = default;
};
