#pragma once

#include "models/TaskItem.h"

#include <optional>

// What the store answers when a notification's task is opened: the task (`found`), no such task
// for this user (`unavailable`), or not known yet while the workspace loads (`retry`).
struct MacNotificationTaskResolution {
    enum Kind { found, unavailable, retry };

    Kind kind = unavailable;
    std::optional<TaskItem> task; // only for `found`

    static MacNotificationTaskResolution makeFound(TaskItem task) { return {found, std::move(task)}; }

    friend bool operator==(const MacNotificationTaskResolution &, const MacNotificationTaskResolution &) = default;
};
