#pragma once

#include "models/AppNotification.h"
#include "models/Project.h"

#include <optional>

// One notification as a list shows it: the row and the project it resolves to (its own, or its
// task's), resolved when the list was last built.
struct NotificationListRow {
    AppNotification notification;
    std::optional<Project> project;

    friend bool operator==(const NotificationListRow &, const NotificationListRow &) = default;
};
