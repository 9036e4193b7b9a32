#pragma once

#include "models/ActivityEvent.h"
#include "models/AppNotification.h"
#include "models/CalendarItem.h"
#include "models/CheckIn.h"
#include "models/CycleTracker.h"
#include "models/TaskView.h"
#include "models/TrackerStep.h"
#include "services/tasks/StatusUpdateRepository.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <functional>

// What a feeds refresh reads, each as the repositories and the people directory offer it.
struct MacStoreFeedSources {
    std::function<QCoro::Task<QList<ActivityEvent>>(int limit)> fetchRecentActivity;
    std::function<QCoro::Task<StatusUpdateRepository::LatestUpdates>(QList<QUuid> taskIds)> fetchLatestUpdates;
    std::function<QCoro::Task<QList<TaskView>>(QUuid user, QList<QUuid> taskIds)> fetchTaskViews;
    std::function<QCoro::Task<QList<CheckIn>>(QString organizationName, int limit)> fetchRecentCheckIns;
    std::function<QCoro::Task<QList<CalendarItem>>()> fetchCalendarItems;
    std::function<QCoro::Task<QList<AppNotification>>(QUuid user)> fetchNotifications;
    std::function<QCoro::Task<QList<TrackerStep>>(QList<QUuid> projectIds)> fetchTrackerSteps;
    std::function<QCoro::Task<QList<CycleTracker>>()> fetchCycleTrackers;
    std::function<QCoro::Task<>(QSet<QUuid>)> prefetchProfiles;
};
