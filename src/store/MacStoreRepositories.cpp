#include "store/MacStoreRepositories.h"

#include "services/directory/DirectoryStore.h"

#include <QtCore/QPointer>
#include <QtCore/QTimeZone>

MacStoreRepositories::MacStoreRepositories(zelvor::backend::BackendClient &client, DirectoryStore *directory)
    : profilesRepo(client), projectsRepo(client), tasksRepo(client), ranksRepo(client), orgsRepo(client),
      activityRepo(client), updatesRepo(client), taskViewsRepo(client), checkInsRepo(client), calendarItemsRepo(client),
      notificationsRepo(client), trackerStepsRepo(client), cycleTrackersRepo(client), commentsRepo(client),
      m_directory(directory)
{
}

MacStoreFeedSources MacStoreRepositories::feedSources()
{
    QPointer<DirectoryStore> directory(m_directory);
    MacStoreFeedSources sources;
    sources.fetchRecentActivity = [this](int limit) { return activityRepo.fetchRecent(limit); };
    sources.fetchLatestUpdates = [this](QList<QUuid> ids) { return updatesRepo.fetchLatestUpdates(std::move(ids)); };
    sources.fetchTaskViews = [this](QUuid user, QList<QUuid> ids) {
        return taskViewsRepo.fetchViews(user, std::move(ids));
    };
    sources.fetchRecentCheckIns = [this](QString org, int limit) {
        return checkInsRepo.fetchRecent(std::move(org), limit);
    };
    sources.fetchCalendarItems = [this] { return calendarItemsRepo.fetchAll(); };
    sources.fetchNotifications = [this](QUuid user) { return notificationsRepo.fetchNotifications(user); };
    sources.fetchTrackerSteps = [this](QList<QUuid> ids) { return trackerStepsRepo.fetchSteps(std::move(ids)); };
    sources.fetchCycleTrackers = [this] { return cycleTrackersRepo.fetchAll(); };
    sources.prefetchProfiles = [directory](QSet<QUuid> ids) -> QCoro::Task<> {
        if (directory)
            co_await directory->prefetchProfiles(std::move(ids));
    };
    return sources;
}
