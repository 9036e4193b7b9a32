#pragma once

#include "platform/foundation/Timestamp.h"

struct MacDataCachePayload;
struct MacWorkspaceState;

// What a start from the disk cache puts in the workspace: the saved lists in store order, and
// only the pipeline rows of tasks the cache still holds. Working marks and the personal lists
// count as loaded only when the cache held them.
class MacCacheHydration final {
public:
    // Fills the state and logs how long it took and how old the saved copy is.
    static void writeInto(const MacDataCachePayload &payload, MacWorkspaceState &state, Timestamp now);
    static void logCold();
};
