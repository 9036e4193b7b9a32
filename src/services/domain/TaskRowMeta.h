#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskCompletionActor.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// What a task list row shows beside the title; rows redraw when it changes.
struct TaskRowMeta {
    std::optional<TaskCompletionActor> completionActor;
    QList<Profile> assignees; // the known profiles, in the task's assignee order
    qint64 statusUpdateCount = 0;
    std::optional<Project> project;      // when the row shows the project
    std::optional<QString> projectColor; // the project's stored colour token

    bool operator==(const TaskRowMeta &) const = default;
};
