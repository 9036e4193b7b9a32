#pragma once

#include "models/TaskItem.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"

#include <optional>

// The answer of the task completion procedure: the completed task and, for a repeating task,
// its next occurrence.
struct TaskCompletionResult {
    TaskItem task;
    std::optional<TaskItem> nextTask;
    bool nextTaskCreated = false;

    // Throws JsonDecodingError naming the key; "next_task_created" is required.
    static TaskCompletionResult fromJson(const JsonView &json);

    friend bool operator==(const TaskCompletionResult &, const TaskCompletionResult &) = default;
};
