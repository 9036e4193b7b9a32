#pragma once

#include "models/ActivityEvent.h"
#include "models/AppNotification.h"
#include "models/CalendarItem.h"
#include "models/CheckIn.h"
#include "models/CycleTracker.h"
#include "models/TaskView.h"
#include "models/TrackerStep.h"
#include "services/tasks/StatusUpdateRepository.h"

#include <QtCore/QList>

#include <optional>

struct MacWorkspaceState;

// What one feeds refresh read: each feed's rows, or nothing when its request failed.
struct MacFetchedFeeds {
    std::optional<QList<ActivityEvent>> activity;
    std::optional<StatusUpdateRepository::LatestUpdates> latest;
    std::optional<QList<TaskView>> taskViews;
    std::optional<QList<CheckIn>> checkIns;
    std::optional<QList<CalendarItem>> calendarItems;
    std::optional<QList<AppNotification>> notifications;
    std::optional<QList<TrackerStep>> trackerSteps;
    std::optional<QList<CycleTracker>> cycleTrackers;

    // A feed whose request failed keeps its previous rows; the scope prune still drops those of
    // projects and tasks the workspace no longer holds. Marks the feeds ready.
    void writeInto(MacWorkspaceState &state) const;
};
