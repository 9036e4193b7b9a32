#pragma once

#include "models/Profile.h"

#include <optional>

// One person's hold on a task: their pipeline's 1-based place for it, or none when the task is
// assigned to them but holds no place there.
struct MacPipelinePlacement {
    Profile profile;
    std::optional<int> place;

    const QUuid &id() const { return profile.id; }
    friend bool operator==(const MacPipelinePlacement &, const MacPipelinePlacement &) = default;
};
