#pragma once

#include "models/CycleTracker.h"
#include "models/Project.h"

#include <QtCore/QList>

// A project with those of its trackers that need attention, most urgent first; never empty.
struct TrackerProjectGroup {
    Project project;
    QList<CycleTracker> trackers;

    friend bool operator==(const TrackerProjectGroup &, const TrackerProjectGroup &) = default;
};

size_t qHash(const TrackerProjectGroup &group, size_t seed = 0);
