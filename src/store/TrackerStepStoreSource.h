#pragma once

#include "models/TrackerStep.h"

#include <QtCore/QUuid>

#include <functional>

// A project page's milestone writes into the workspace store, bound to one user.
struct TrackerStepStoreSource {
    std::function<void(const TrackerStep &step)> apply;
    std::function<void(QUuid stepId)> remove;
};
