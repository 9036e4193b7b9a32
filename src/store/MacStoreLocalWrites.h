#pragma once

#include "models/CalendarItem.h"
#include "models/Comment.h"
#include "models/CycleTracker.h"
#include "models/TrackerStep.h"

#include <QtCore/QTimeZone>
#include <QtCore/QUuid>

class MacDataStore;
struct MacDataStoreSyncHooks;

// The single-row writes that pages push into the store after the backend accepted them:
// calendar items, posted comments, milestones and cycle trackers. Each is taken only while the
// store is ready, its access valid and it belongs to the writing user; a write that changes
// nothing raises no revision. GUI thread only.
class MacStoreLocalWrites final {
public:
    static void installInto(MacDataStoreSyncHooks &hooks);

    static void applyCalendarItem(MacDataStore &store, const CalendarItem &item, const QUuid &user);
    static void applyComment(MacDataStore &store, const Comment &comment, const QUuid &user);
    static void applyTrackerStep(MacDataStore &store, const TrackerStep &step, const QUuid &user);
    static void removeTrackerStep(MacDataStore &store, const QUuid &stepId, const QUuid &user);
    static void applyCycleTracker(MacDataStore &store, const CycleTracker &tracker, const QUuid &user);
    static void removeCycleTracker(MacDataStore &store, const QUuid &trackerId, const QUuid &user);

    // An event's start for ordering: a date-time text ("T") as an internet date-time, with or
    // without fractions; otherwise its first ten characters as a day at noon in `zone`.
    static qint64 startOrderKey(const QString &wireDate, const QTimeZone &zone);
};
