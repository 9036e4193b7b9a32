/*
 * Builds what a row shows beside its task from the directory's current state. Both public readers
 * start from readPeople, which gives the assignees and the update count, and then add what their
 * view needs: the completer for list rows, the project and its colour for board cards.
 */
#include "viewmodels/tasks/TaskRowMetaReader.h"

#include "services/directory/DirectoryStore.h"

TaskRowMeta TaskRowMetaReader::read(const DirectoryStore &directory, const TaskItem &task)
{
    TaskRowMeta meta = readPeople(directory, task);
    meta.completionActor = directory.completionActor(task);
    return meta;
}

TaskRowMeta TaskRowMetaReader::readCard(const DirectoryStore &directory, const TaskItem &task,
                                        const QHash<QUuid, Project> &projects)
{
    TaskRowMeta meta = readPeople(directory, task);
    if (const auto project = projects.constFind(task.projectId); project != projects.cend()) {
        meta.project = *project;
        meta.projectColor = project->color;
    }
    return meta;
}

TaskRowMeta TaskRowMetaReader::readPeople(const DirectoryStore &directory, const TaskItem &task)
{
    TaskRowMeta meta;
    const QHash<QUuid, Profile> &profiles = directory.profilesById();
    // Ids without a profile in the directory are skipped, so assignees can be shorter than
    // assigneeIds and follows its order; a task with no ids gets none.
    for (const QUuid &id : task.assigneeIds.value_or(QList<QUuid>())) {
        if (const auto found = profiles.constFind(id); found != profiles.cend())
            meta.assignees.append(*found);
    }
    // A task absent from the counts shows 0.
    meta.statusUpdateCount = directory.statusUpdateCounts().value(task.id, 0);
    return meta;
}
