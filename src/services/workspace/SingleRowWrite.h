#pragma once

#include "platform/backend/BackendClient.h"
#include "services/workspace/WorkspaceWriteError.h"

#include <QCoro/QCoroTask>

// Sends a write that must change exactly one row, asking for no rows back and an exact count,
// and throws WorkspaceWriteError of `refusal` unless the backend reports exactly one changed
// row. A write the backend's rules refuse matches no row and would otherwise pass as saved.
class SingleRowWrite {
public:
    static QCoro::Task<void> send(zelvor::backend::BackendClient &client, zelvor::backend::TableQuery query,
                                  WorkspaceWriteError::Kind refusal);
};
