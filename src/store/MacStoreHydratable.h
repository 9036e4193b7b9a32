#pragma once

#include "store/TaskStoreSource.h"

#include <optional>

// A page model that rebuilds its published state from the workspace store's snapshot, read
// through its own task source. Pages call hydrate() again whenever the store's revision changes.
class MacStoreHydratable {
public:
    virtual ~MacStoreHydratable() = default;

    virtual const std::optional<TaskStoreSource> &source() const = 0;
    virtual void setSource(std::optional<TaskStoreSource> source) = 0;
    virtual void hydrate() = 0;
};
