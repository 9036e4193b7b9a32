/*
 * Turns a stored tracker into an editor draft, and turns a draft back into the repository
 * configuration that saving writes. fromTracker copies the settings; configuration trims text,
 * clamps the target and keeps only the schedule fields that the chosen cycle uses.
 */
#include "viewmodels/trackers/MacCycleTrackerDraft.h"

#include "viewmodels/trackers/TrackerCycleRules.h"
#include "viewmodels/trackers/TrackersViewModel.h"

#include <algorithm>

MacCycleTrackerDraft MacCycleTrackerDraft::fromTracker(const std::optional<CycleTracker> &tracker)
{
    MacCycleTrackerDraft draft;
    if (!tracker)
        return draft;
    draft.name = tracker->name;
    draft.unitLabel = tracker->unitLabel;
    draft.target = tracker->target;
    draft.cycle = tracker->cycle;
    draft.monthlyCheckpointWeekday = tracker->monthlyCheckpointWeekday;
    // A stored tracker without a due weekday takes defaultWeeklyDueWeekday, so the hidden weekly
    // control always holds a day.
    draft.weeklyDueWeekday = tracker->weeklyDueWeekday.value_or(defaultWeeklyDueWeekday);
    draft.paceEnabled = tracker->paceEnabled;
    draft.assigneeIds = tracker->assigneeIds;
    return draft;
}

bool MacCycleTrackerDraft::nameIsValid() const
{
    return !name.trimmed().isEmpty();
}

CycleTrackerRepository::Configuration MacCycleTrackerDraft::configuration(const std::optional<CycleTracker> &existing,
                                                                          bool isPersonal, Timestamp now,
                                                                          const CalendarContext &calendar) const
{
    CycleTrackerRepository::Configuration result;
    // Example: a weekly tracker edited to monthly gets the period key that holds now under the
    // monthly rule and a count of 0.
    if (!existing || existing->cycle != cycle) {
        result.currentPeriodStart = TrackerCycleRules::periodStartKey(cycle, now, calendar);
        result.currentCount = 0;
    }
    result.name = name.trimmed();
    result.unitLabel = unitLabel.trimmed();
    // A blank or whitespace-only unit is saved as "units".
    if (result.unitLabel.isEmpty())
        result.unitLabel = QStringLiteral("units");
    // A target of 0 or below is saved as 1, so -3 becomes 1.
    result.target = std::max<qint64>(target, 1);
    result.cycle = cycle;
    if (cycle == CycleTracker::Cycle::weekly)
        result.weeklyDueWeekday = weeklyDueWeekday;
    // The monthly checkpoint is written only when pace is on, and otherwise stays unset even if
    // the draft holds one.
    if (cycle == CycleTracker::Cycle::monthly && paceEnabled)
        result.monthlyCheckpointWeekday = monthlyCheckpointWeekday;
    // Personal projects save no assignees, whatever the draft lists.
    if (!isPersonal)
        result.assigneeIds = assigneeIds;
    result.paceEnabled = paceEnabled;
    return result;
}
