#pragma once

#include <QtCore/QUuid>

#include <optional>

// A request to a page to reveal a task; the activation id is there when a notification asked.
struct MacTaskReveal {
    QUuid projectId;
    QUuid taskId;
    bool isCompleted = false;
    std::optional<QUuid> notificationActivationId;

    friend bool operator==(const MacTaskReveal &, const MacTaskReveal &) = default;
};
