/*
 * Sums the board's counts in one pass; e.g. a task ranked in two lanes plus one pooled task
 * elsewhere gives placements 2, distinctTasks 1, cards 3.
 */
#include "ui/pipeline/MacPipelineCounts.h"

#include <QtCore/QSet>

MacPipelineCounts MacPipelineCounts::of(const QList<PersonPipeline> &lanes)
{
    MacPipelineCounts counts;
    QSet<QUuid> distinct;
    for (const PersonPipeline &lane : lanes) {
        counts.placements += int(lane.ranked.size());
        counts.cards += int(lane.ranked.size() + lane.pool.size());
        for (const PipelineEntry &entry : lane.ranked)
            distinct.insert(entry.task.id);
    }
    counts.distinctTasks = int(distinct.size());
    return counts;
}
