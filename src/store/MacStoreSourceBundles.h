#pragma once

#include "store/CalendarStoreSource.h"
#include "store/CommentStoreSource.h"
#include "store/CycleTrackerStoreSource.h"
#include "store/MacCheckInStoreSource.h"
#include "store/MacProjectStoreSource.h"
#include "store/NotificationStoreSource.h"
#include "store/ProjectMutationSource.h"
#include "store/TaskStoreSource.h"
#include "store/TrackerStepStoreSource.h"

#include <QtCore/QUuid>

class MacDataStore;

// Builds the closures page models reach the store through. Every bundle holds the store weakly
// and its owner by value: a closure of a store that is gone does nothing, and a closure of a
// former owner reads empty data and is refused by the store.
class MacStoreSourceBundles final {
public:
    static TaskStoreSource makeTaskStoreSource(MacDataStore &target, const QUuid &owner);
    static CalendarStoreSource makeCalendarStoreSource(MacDataStore &target, const QUuid &owner);
    static CommentStoreSource makeCommentStoreSource(MacDataStore &target, const QUuid &owner);
    static TrackerStepStoreSource makeTrackerStepStoreSource(MacDataStore &target, const QUuid &owner);
    static CycleTrackerStoreSource makeCycleTrackerStoreSource(MacDataStore &target, const QUuid &owner);
    static NotificationStoreSource makeNotificationStoreSource(MacDataStore &target, const QUuid &owner);
    static MacProjectStoreSource makeProjectStoreSource(MacDataStore &target, const QUuid &owner);
    static MacCheckInStoreSource makeCheckInStoreSource(MacDataStore &target, const QUuid &owner);
    static ProjectMutationSource makeProjectMutationSource(MacDataStore &target, const QUuid &owner);
};
