#pragma once

#include "models/StatusUpdate.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <optional>

struct MacWorkspaceState;

// The newest status update of each held task, which rows show under their title.
class MacLatestStatusUpdates final {
public:
    // The latest of a task's updates: by creation time (absent counts as earliest), then by id.
    static std::optional<StatusUpdate> latest(const QList<StatusUpdate> &updates, const QUuid &taskId);
    // Records a task's latest update from its full list; false when the workspace does not hold
    // the task.
    static bool record(MacWorkspaceState &state, const QUuid &taskId, const QList<StatusUpdate> &updates);
};
