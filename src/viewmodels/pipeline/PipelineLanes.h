#pragma once

#include "models/Profile.h"
#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"
#include "platform/foundation/Timestamp.h"
#include "viewmodels/pipeline/PersonPipeline.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QPair>
#include <QtCore/QSet>

// Builds every member's lane from the board's rows. A mark counts while its end is later than
// `workingAsOf`; the board moves that instant forward when marks run out, so building never reads
// the clock. Texts compare case-insensitively in `locale`.
namespace PipelineLanes {

struct Rows {
    const QList<TaskItem> &tasks;
    const QList<TaskPipelineRank> &ranks;
    const QList<TaskPipelineWorking> &workingRows;
    const QList<Profile> &members; // already in member order
    Timestamp workingAsOf;
};

QList<PersonPipeline> lanes(const Rows &rows, const QLocale &locale);
// One member's lane, as lanes() builds it.
PersonPipeline lane(const Profile &member, const Rows &rows, const QLocale &locale);
// Every lane that ranks the task, in lane order, with the task's one-based place in it.
QList<QPair<Profile, int>> placements(const QList<PersonPipeline> &lanes, const QUuid &taskId);

// Position ascending; ties by the task id's text.
bool rankOrder(const TaskPipelineRank &a, const TaskPipelineRank &b);
// The board's member order: the viewer first, then by name; expired people left out.
QList<Profile> orderedMembers(const QList<Profile> &directoryMembers, const std::optional<QUuid> &viewerId,
                              const QLocale &locale);

// The marks that count: those of a held task that their person ranks.
QList<TaskPipelineWorking> countedWorkingRows(const QList<TaskPipelineWorking> &working,
                                              const QList<TaskPipelineRank> &ranks, const QList<TaskItem> &tasks);
// The tasks that differ between two lists of the board's tasks, matched by id.
QSet<QUuid> changedTaskIds(const QList<TaskItem> &before, const QList<TaskItem> &after);

} // namespace PipelineLanes
