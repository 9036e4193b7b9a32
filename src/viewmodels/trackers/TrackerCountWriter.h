#pragma once

#include "models/CycleTracker.h"
#include "platform/foundation/CalendarContext.h"
#include "viewmodels/trackers/TrackerCountChange.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class CycleTrackerRepository;

// Writes a count change only over the row it was worked out from: the update is filtered on the
// copy's period and count, and when no row matched, the row is read again and the same change
// applied to it, up to `attempts` more times. So two members counting at once both count, and a
// row another client moved into a new period is never written back over.
class TrackerCountWriter {
public:
    static constexpr int attempts = 3;

    // The row as written; nothing when it is gone, the backend refuses the write, or it keeps
    // changing. Errors of the backend (and cancellation) are thrown.
    static QCoro::Task<std::optional<CycleTracker>> write(std::shared_ptr<CycleTrackerRepository> repo,
                                                          CalendarContext calendar, CycleTracker base,
                                                          TrackerCountChange change);
};
