#pragma once

#include "models/TaskItem.h"
#include "services/domain/TaskRowMeta.h"

class DirectoryStore;

// What a task row shows beside the task itself, as the people directory knows it now: the
// assignees' profiles it holds, who completed the task and how many status updates it has.
class TaskRowMetaReader {
public:
    static TaskRowMeta read(const DirectoryStore &directory, const TaskItem &task);
};
