/*
 * Turns a drag within a lane's up-next cards into rank writes by running
 * PipelineBoardScope::laneMove() on the lane's current positions.
 */
#include "viewmodels/pipeline/PipelineLaneMove.h"

#include <algorithm>

QList<PipelineBoardScope::LanePlacement> PipelineLaneMove::writes(const PersonPipeline &lane, int sourceOffset,
                                                                  int destinationOffset)
{
    QList<PipelineBoardScope::LanePlacement> placements;
    // Every ranked card, working ones too, gives its position, while the offsets count only
    // up-next cards.
    for (const PipelineEntry &entry : lane.ranked)
        placements.append({entry.task.id, entry.rank.position});
    QList<QUuid> upNext;
    for (const PipelineEntry &entry : lane.upNext)
        upNext.append(entry.task.id);
    const auto move = PipelineBoardScope::laneMove(placements, upNext, sourceOffset, destinationOffset);
    if (!move)
        return {};
    if (!move->renumbered)
        return {{move->taskID, move->position}};
    QList<PipelineBoardScope::LanePlacement> changed;
    for (const auto &placement : *move->renumbered) {
        const auto old = std::find_if(placements.cbegin(), placements.cend(),
                                      [&](const auto &p) { return p.taskID == placement.taskID; });
        // Renumbered cards are written only if their position moved or they were not among the
        // lane's cards before.
        if (old == placements.cend() || old->position != placement.position)
            changed.append(placement);
    }
    return changed;
}
