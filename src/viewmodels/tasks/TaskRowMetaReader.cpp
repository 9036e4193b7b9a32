#include "viewmodels/tasks/TaskRowMetaReader.h"

#include "services/directory/DirectoryStore.h"

TaskRowMeta TaskRowMetaReader::read(const DirectoryStore &directory, const TaskItem &task)
{
    TaskRowMeta meta;
    meta.completionActor = directory.completionActor(task);
    for (const QUuid &id : task.assigneeIds.value_or(QList<QUuid>())) {
        if (const auto found = directory.profilesById().constFind(id); found != directory.profilesById().cend())
            meta.assignees.append(*found);
    }
    meta.statusUpdateCount = directory.statusUpdateCounts().value(task.id, 0);
    return meta;
}
