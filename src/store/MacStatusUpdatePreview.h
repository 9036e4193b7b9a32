#pragma once

#include "models/Profile.h"
#include "models/StatusUpdate.h"

#include <optional>

// A task's latest status update as the store holds it, with its author when the people
// directory knows them; what task rows and pipeline cards show under a task.
struct MacStatusUpdatePreview {
    StatusUpdate update;
    std::optional<Profile> author;

    friend bool operator==(const MacStatusUpdatePreview &, const MacStatusUpdatePreview &) = default;
};
