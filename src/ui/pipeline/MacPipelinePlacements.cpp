/*
 * Merges the people whose pipelines hold a task with the task's assignees into one list. Each
 * person appears once: placed people come first in their given order, each with their place, and
 * the remaining assignees follow with no place.
 */
#include "ui/pipeline/MacPipelinePlacements.h"

#include <QtCore/QSet>

QList<MacPipelinePlacement> pipelinePlacements(const QList<QPair<Profile, int>> &placed, const TaskItem &task,
                                               const QHash<QUuid, Profile> &profilesById)
{
    QList<MacPipelinePlacement> placements;
    QSet<QUuid> listed;
    for (const auto &[profile, place] : placed) {
        // When `placed` names someone twice, the first entry and its place win.
        if (listed.contains(profile.id))
            continue;
        listed.insert(profile.id);
        placements.append({profile, place});
    }
    // A missing assignee list counts as empty.
    for (const QUuid &id : task.assigneeIds.value_or(QList<QUuid>{})) {
        if (listed.contains(id))
            continue;
        const auto profile = profilesById.constFind(id);
        // Assignees the directory does not know are skipped and not marked as listed.
        if (profile == profilesById.cend())
            continue;
        listed.insert(id);
        placements.append({*profile, std::nullopt});
    }
    return placements;
}
