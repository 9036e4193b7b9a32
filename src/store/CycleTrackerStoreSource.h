#pragma once

#include "models/CycleTracker.h"

#include <QtCore/QUuid>

#include <functional>

// The trackers pages' cycle-tracker writes into the workspace store, bound to one user.
struct CycleTrackerStoreSource {
    std::function<void(const CycleTracker &tracker)> apply;
    std::function<void(QUuid trackerId)> remove;
};
