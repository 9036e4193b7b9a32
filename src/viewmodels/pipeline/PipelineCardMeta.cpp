/*
 * Gathers the extras a board card shows for a task: its assignees found in the directory, its
 * status-update count, and its project with that project's colour.
 */
#include "viewmodels/pipeline/PipelineCardMeta.h"

#include "services/directory/DirectoryStore.h"

namespace {

QList<Profile> pipelineKnownAssignees(const TaskItem &task, const DirectoryStore &directory)
{
    QList<Profile> known;
    const auto &profiles = directory.profilesById();
    // Assignee ids with no directory profile are dropped; the rest keep the task's order.
    for (const QUuid &id : task.assigneeIds.value_or(QList<QUuid>{})) {
        if (const auto profile = profiles.constFind(id); profile != profiles.cend())
            known.append(*profile);
    }
    return known;
}

} // namespace

TaskRowMeta PipelineCardMeta::rowMeta(const TaskItem &task, const DirectoryStore &directory,
                                      const QHash<QUuid, Project> &projects)
{
    TaskRowMeta meta;
    meta.assignees = pipelineKnownAssignees(task, directory);
    // A task with no count entry shows zero.
    meta.statusUpdateCount = directory.statusUpdateCounts().value(task.id, 0);
    // An unknown project leaves project and projectColor at their defaults.
    if (const auto project = projects.constFind(task.projectId); project != projects.cend()) {
        meta.project = *project;
        meta.projectColor = project->color;
    }
    return meta;
}
