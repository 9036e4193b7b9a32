/*
 * Implements each feed read by handing its arguments to one repository and returning that
 * repository's task unchanged, so results and errors come straight from it. Only the profile
 * prefetch is a coroutine of its own, because it must first look up the people directory, which
 * may be absent.
 */
#include "store/MacRepositoryFeedSources.h"

#include "services/directory/DirectoryStore.h"
#include "store/MacStoreRepositories.h"

#include <QtCore/QPointer>

MacRepositoryFeedSources::MacRepositoryFeedSources(MacStoreRepositories &repositories) : m_repositories(repositories)
{
}

QCoro::Task<QList<ActivityEvent>> MacRepositoryFeedSources::fetchRecentActivity(int limit)
{
    // These readers contain no co_await, so they add no suspension of their own; the caller awaits
    // the repository's task directly.
    return m_repositories.activityRepo.fetchRecent(limit);
}

QCoro::Task<StatusUpdateRepository::LatestUpdates> MacRepositoryFeedSources::fetchLatestUpdates(QList<QUuid> taskIds)
{
    return m_repositories.updatesRepo.fetchLatestUpdates(std::move(taskIds));
}

QCoro::Task<QList<TaskView>> MacRepositoryFeedSources::fetchTaskViews(QUuid user, QList<QUuid> taskIds)
{
    return m_repositories.taskViewsRepo.fetchViews(user, std::move(taskIds));
}

QCoro::Task<QList<CheckIn>> MacRepositoryFeedSources::fetchRecentCheckIns(QString organizationName, int limit)
{
    return m_repositories.checkInsRepo.fetchRecent(std::move(organizationName), limit);
}

QCoro::Task<QList<CalendarItem>> MacRepositoryFeedSources::fetchCalendarItems()
{
    return m_repositories.calendarItemsRepo.fetchAll();
}

QCoro::Task<QList<AppNotification>> MacRepositoryFeedSources::fetchNotifications(QUuid user)
{
    return m_repositories.notificationsRepo.fetchNotifications(user);
}

QCoro::Task<QList<TrackerStep>> MacRepositoryFeedSources::fetchTrackerSteps(QList<QUuid> projectIds)
{
    return m_repositories.trackerStepsRepo.fetchSteps(std::move(projectIds));
}

QCoro::Task<QList<CycleTracker>> MacRepositoryFeedSources::fetchCycleTrackers()
{
    return m_repositories.cycleTrackersRepo.fetchAll();
}

QCoro::Task<> MacRepositoryFeedSources::prefetchProfiles(QSet<QUuid> userIds)
{
    // When there is no directory, the prefetch completes at once without reading anything.
    const QPointer<DirectoryStore> directory = m_repositories.directory();
    if (directory)
        co_await directory->prefetchProfiles(std::move(userIds));
}
