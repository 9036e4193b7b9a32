/*
 * Turns a count asked for on a shown row into a relative change, then replays that change on
 * whatever row is current.
 */
#include "viewmodels/trackers/TrackerCountChange.h"

#include <algorithm>

TrackerCountChange TrackerCountChange::from(const CycleTracker &tracker, const std::optional<QString> &periodKey,
                                            qint64 count)
{
    // A reset needs both a period and count 0; count 0 alone is a plain delta, so shown 3 asked 0
    // gives -3.
    if (periodKey && count == 0)
        return {periodKey, 0};
    return {std::nullopt, count - tracker.currentCount};
}

CycleTracker TrackerCountChange::appliedTo(const CycleTracker &current) const
{
    if (resetKey)
        return current.withProgress(*resetKey, 0);
    // A delta keeps the row's period; count 5 with delta -7 clamps to 0.
    return current.withProgress(current.currentPeriodStart, std::max<qint64>(current.currentCount + delta, 0));
}
