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

// What a feeds refresh reads, each as the repositories and the people directory offer it. The
// implementation must outlive the feed loader that reads through it.
class MacStoreFeedSources {
public:
    virtual ~MacStoreFeedSources() = default;

    virtual QCoro::Task<QList<ActivityEvent>> fetchRecentActivity(int limit) = 0;
    virtual QCoro::Task<StatusUpdateRepository::LatestUpdates> fetchLatestUpdates(QList<QUuid> taskIds) = 0;
    virtual QCoro::Task<QList<TaskView>> fetchTaskViews(QUuid user, QList<QUuid> taskIds) = 0;
    virtual QCoro::Task<QList<CheckIn>> fetchRecentCheckIns(QString organizationName, int limit) = 0;
    virtual QCoro::Task<QList<CalendarItem>> fetchCalendarItems() = 0;
    virtual QCoro::Task<QList<AppNotification>> fetchNotifications(QUuid user) = 0;
    virtual QCoro::Task<QList<TrackerStep>> fetchTrackerSteps(QList<QUuid> projectIds) = 0;
    virtual QCoro::Task<QList<CycleTracker>> fetchCycleTrackers() = 0;
    virtual QCoro::Task<> prefetchProfiles(QSet<QUuid> userIds) = 0;
};
