#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskItem.h"

#include <QtCore/QList>

#include <optional>

class DirectoryStore;

// The people a task page offers when assigning: for one task, or for several picked at once.
class TaskAssigneeChoices {
public:
    // Those the task's project may be assigned to; without the project (not listed on the page),
    // only its current assignees the directory knows.
    static QList<Profile> forTask(const TaskItem &task, const std::optional<Project> &project,
                                  const DirectoryStore &directory);
    // Those every one of the projects may be assigned to: the viewer's organisation first, then by
    // name. A personal project offers nobody, so it leaves no common choice.
    static QList<Profile> commonTo(const QList<Project> &projects, const DirectoryStore &directory);
};
