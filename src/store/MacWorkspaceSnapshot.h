#pragma once

#include "store/TaskStoreSnapshot.h"

#include <QtCore/QString>

#include <optional>

struct MacWorkspaceState;

// The snapshots a store hands out: the whole workspace (sharing its lists, copying no rows), or
// the stand-ins shown while access is withdrawn or the load failed.
class MacWorkspaceSnapshot final {
public:
    static TaskStoreSnapshot of(const MacWorkspaceState &state, std::optional<QString> failure);
    // Ready and empty with the message, so pages stop waiting and say why.
    static TaskStoreSnapshot accessRevoked(const QString &message);
    static TaskStoreSnapshot loadFailed(const QString &message);
};
