/*
 * Builds the lookup sets the page checks its remembered cards and open pool against after the
 * lanes change, in one pass over the lanes that tests only the watched keys and collects pool ids
 * for at most the open lane.
 */
#include "ui/pipeline/MacPipelineBoardKeys.h"

#include <algorithm>

namespace {

bool laneHolds(const PersonPipeline &lane, const QUuid &taskId)
{
    return std::any_of(lane.ranked.cbegin(), lane.ranked.cend(),
                       [&](const PipelineEntry &entry) { return entry.task.id == taskId; })
        || std::any_of(lane.pool.cbegin(), lane.pool.cend(), [&](const TaskItem &task) { return task.id == taskId; });
}

} // namespace

MacPipelineBoardKeys MacPipelineBoardKeys::of(const QList<PersonPipeline> &lanes,
                                              const QList<MacPipelineRowKey> &watched,
                                              const std::optional<QUuid> &openPool)
{
    MacPipelineBoardKeys keys;
    for (const PersonPipeline &lane : lanes) {
        QSet<QUuid> pool;
        // An empty openPool never equals a person id, so with no pool open every lane maps to an
        // empty set.
        if (openPool == lane.person.id) {
            pool.reserve(lane.pool.size());
            for (const TaskItem &task : lane.pool)
                pool.insert(task.id);
        }
        for (const MacPipelineRowKey &key : watched) {
            // A key survives only in its own person's lane; the same task ranked in another
            // person's lane does not keep it.
            if (key.personId == lane.person.id && laneHolds(lane, key.taskId))
                keys.cards.insert(key);
        }
        keys.pools.insert(lane.person.id, std::move(pool));
    }
    return keys;
}
