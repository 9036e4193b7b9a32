#include "ui/pipeline/MacPipelineBoardKeys.h"

MacPipelineBoardKeys MacPipelineBoardKeys::of(const QList<PersonPipeline> &lanes)
{
    MacPipelineBoardKeys keys;
    for (const PersonPipeline &lane : lanes) {
        QSet<QUuid> pool;
        pool.reserve(lane.pool.size());
        for (const TaskItem &task : lane.pool) {
            pool.insert(task.id);
            keys.cards.insert({lane.person.id, task.id});
        }
        for (const PipelineEntry &entry : lane.ranked)
            keys.cards.insert({lane.person.id, entry.task.id});
        keys.pools.insert(lane.person.id, std::move(pool));
    }
    return keys;
}
