#pragma once

#include "store/MacStoreChange.h"
#include "store/TaskStoreSource.h"

#include <optional>

// A page model that rebuilds its published state from the workspace store's snapshot, read
// through its own task source. Pages hand it every revision of the store with what it changed;
// a model that cannot tell rows apart reads the whole snapshot again.
class MacStoreHydratable {
public:
    virtual ~MacStoreHydratable() = default;

    virtual const std::optional<TaskStoreSource> &source() const = 0;
    virtual void setSource(std::optional<TaskStoreSource> source) = 0;
    virtual void hydrate() = 0;
    // One revision of the store: the model updates what `change` names.
    virtual void applyStoreChange(const MacStoreChange &change)
    {
        static_cast<void>(change);
        hydrate();
    }
};
