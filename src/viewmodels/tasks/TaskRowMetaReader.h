#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"
#include "services/domain/TaskRowMeta.h"

#include <QtCore/QHash>
#include <QtCore/QUuid>

class DirectoryStore;

// What a task row shows beside the task itself, as the people directory knows it now: the
// assignees' profiles it holds, who completed the task and how many status updates it has.
class TaskRowMetaReader {
public:
    static TaskRowMeta read(const DirectoryStore &directory, const TaskItem &task);
    // A board card's: the assignees and update count, the task's project and its colour when
    // `projects` holds it, and never the completer, which a card does not name.
    static TaskRowMeta readCard(const DirectoryStore &directory, const TaskItem &task,
                                const QHash<QUuid, Project> &projects);

private:
    static TaskRowMeta readPeople(const DirectoryStore &directory, const TaskItem &task);
};
