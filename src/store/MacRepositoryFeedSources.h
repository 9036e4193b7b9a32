/*
 * Declares the repository-backed feed reads that a feeds refresh awaits: one override per read,
 * plus the profile prefetch. The class keeps only a reference to the repositories, so it owns none
 * of them.
 */
#pragma once

#include "store/MacStoreFeedSources.h"

class MacStoreRepositories;

// A feeds refresh's reads as the repositories and their people directory answer them. The
// repositories must outlive it.
class MacRepositoryFeedSources final : public MacStoreFeedSources {
public:
    explicit MacRepositoryFeedSources(MacStoreRepositories &repositories);

    QCoro::Task<QList<ActivityEvent>> fetchRecentActivity(int limit) override;
    QCoro::Task<StatusUpdateRepository::LatestUpdates> fetchLatestUpdates(QList<QUuid> taskIds) override;
    QCoro::Task<QList<TaskView>> fetchTaskViews(QUuid user, QList<QUuid> taskIds) override;
    QCoro::Task<QList<CheckIn>> fetchRecentCheckIns(QString organizationName, int limit) override;
    QCoro::Task<QList<CalendarItem>> fetchCalendarItems() override;
    QCoro::Task<QList<AppNotification>> fetchNotifications(QUuid user) override;
    QCoro::Task<QList<TrackerStep>> fetchTrackerSteps(QList<QUuid> projectIds) override;
    QCoro::Task<QList<CycleTracker>> fetchCycleTrackers() override;
    QCoro::Task<> prefetchProfiles(QSet<QUuid> userIds) override;

private:
    // This is a reference and not an owner; nothing here checks that the repositories still exist.
    MacStoreRepositories &m_repositories;
};
