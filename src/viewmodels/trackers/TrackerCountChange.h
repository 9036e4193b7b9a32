#pragma once

#include "models/CycleTracker.h"

#include <QtCore/QString>

#include <optional>

// The change a tracker row asked for, kept relative (one more, one less, or a reset to a period)
// so it can be applied again to a row that someone else counted on meanwhile.
struct TrackerCountChange {
    std::optional<QString> resetKey; // a reset to this period with count 0
    qint64 delta = 0;

    // What a row's `count` (and `periodKey`) written over `tracker` means: a reset when a period is
    // given with count 0, else the difference from the tracker's count.
    static TrackerCountChange from(const CycleTracker &tracker, const std::optional<QString> &periodKey, qint64 count);

    // `current` is the row as the viewer sees it now (moved into its current period). A count
    // never goes below 0.
    CycleTracker appliedTo(const CycleTracker &current) const;
};
