/*
 * Picks a task's newest status update from its full list and writes it, or its absence, into the
 * workspace's two per-task maps: the update row and its creation time.
 */
#include "store/MacLatestStatusUpdates.h"

#include "platform/foundation/UuidText.h"
#include "store/MacWorkspaceState.h"

#include <limits>

namespace {

bool updateComesBefore(const StatusUpdate &a, const StatusUpdate &b)
{
    // An update without a creation time ranks below every timed one. Equal times fall back to id
    // order, so two updates with the same time still have a fixed winner.
    const qint64 earliest = std::numeric_limits<qint64>::min();
    const qint64 createdA = a.createdAt ? a.createdAt->micros() : earliest;
    const qint64 createdB = b.createdAt ? b.createdAt->micros() : earliest;
    if (createdA != createdB)
        return createdA < createdB;
    return UuidText::compare(a.id, b.id) < 0;
}

} // namespace

std::optional<StatusUpdate> MacLatestStatusUpdates::latest(const QList<StatusUpdate> &updates, const QUuid &taskId)
{
    std::optional<StatusUpdate> candidate;
    for (const StatusUpdate &update : updates) {
        if (!update.taskId || *update.taskId != taskId)
            continue;
        if (!candidate || updateComesBefore(*candidate, update))
            candidate = update;
    }
    return candidate;
}

bool MacLatestStatusUpdates::record(MacWorkspaceState &state, const QUuid &taskId, const QList<StatusUpdate> &updates)
{
    if (!state.holdsTask(taskId))
        return false;
    const std::optional<StatusUpdate> newest = latest(updates, taskId);
    // When no update matches the task, both map entries are removed, and true still reports that
    // the task is held.
    if (!newest) {
        state.latestStatusUpdateByTask.remove(taskId);
        state.latestUpdateByTask.remove(taskId);
        return true;
    }
    state.latestStatusUpdateByTask.insert(taskId, *newest);
    // An update without a creation time keeps its row but clears the time entry, so no time from
    // an earlier latest update survives.
    if (newest->createdAt)
        state.latestUpdateByTask.insert(taskId, *newest->createdAt);
    else
        state.latestUpdateByTask.remove(taskId);
    return true;
}
