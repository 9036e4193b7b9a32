#pragma once

#include "models/CalendarItem.h"
#include "models/Comment.h"
#include "models/CycleTracker.h"
#include "models/TrackerStep.h"

#include <QtCore/QLocale>
#include <QtCore/QTimeZone>
#include <QtCore/QUuid>

struct MacWorkspaceState;

// Where a single row that a page pushed after the backend accepted it goes in the workspace:
// calendar items by start, posted comments first, milestones by position, cycle trackers by
// position then name. Each answers whether the workspace changed; the store checks the writer
// and raises the revision.
class MacStoreLocalWrites final {
public:
    static bool placeCalendarItem(MacWorkspaceState &state, const CalendarItem &item, const QTimeZone &zone);
    // A comment of a project whose comments are not loaded yet comes with its next fetch.
    static bool placeComment(MacWorkspaceState &state, const Comment &comment);
    static bool placeTrackerStep(MacWorkspaceState &state, const TrackerStep &step);
    static bool removeTrackerStep(MacWorkspaceState &state, const QUuid &stepId);
    static bool placeCycleTracker(MacWorkspaceState &state, const CycleTracker &tracker, const QLocale &locale);
    static bool removeCycleTracker(MacWorkspaceState &state, const QUuid &trackerId);

    // An event's start for ordering: a date-time text ("T") as an internet date-time, with or
    // without fractions; otherwise its first ten characters as a day at noon in `zone`.
    static qint64 startOrderKey(const QString &wireDate, const QTimeZone &zone);
};
