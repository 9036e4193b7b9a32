#pragma once

#include "models/TaskItem.h"

#include <optional>

// What a quick-add submission ended with: the created task (none when nothing was created) and
// how many of the pipeline placements asked for failed after the task existed.
struct QuickAddSubmission {
    std::optional<TaskItem> task;
    int failedPlacements = 0;

    friend bool operator==(const QuickAddSubmission &, const QuickAddSubmission &) = default;
};
