/*
 * Writes a relative count change with a conditional update, retrying on a fresh read when another
 * writer got there first. Each attempt moves the base into its current period, applies the change,
 * and asks the repository to write only while the stored row still matches the base.
 */
#include "viewmodels/trackers/TrackerCountWriter.h"

#include "services/tasks/CycleTrackerRepository.h"
#include "viewmodels/trackers/TrackerCycleRules.h"
#include "viewmodels/trackers/TrackersViewModel.h"

QCoro::Task<std::optional<CycleTracker>> TrackerCountWriter::write(std::shared_ptr<CycleTrackerRepository> repo,
                                                                   CalendarContext calendar, CycleTracker base,
                                                                   TrackerCountChange change)
{
    if (!repo)
        co_return std::nullopt;
    // attempts + 1 tries in all, so with 3 there are up to four conditional writes.
    for (int attempt = 0; attempt <= attempts; ++attempt) {
        const CycleTracker next = change.appliedTo(TrackerCycleRules::trackerAsOf(base, calendar.now(), calendar));
        const bool written = co_await repo->updateProgressIfUnchanged(base, next.currentPeriodStart, next.currentCount);
        if (written)
            co_return base.withProgress(next.currentPeriodStart, next.currentCount);
        const std::optional<CycleTracker> fresh = co_await repo->fetchTracker(base.id);
        if (!fresh)
            co_return std::nullopt;
        // Unchanged yet not written: the backend refuses this write, and trying again cannot help.
        if (fresh->currentPeriodStart == base.currentPeriodStart && fresh->currentCount == base.currentCount)
            co_return std::nullopt;
        // The next attempt builds on, and is filtered by, the row just read.
        base = *fresh;
    }
    co_return std::nullopt;
}
