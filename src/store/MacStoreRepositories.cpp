#include "store/MacStoreRepositories.h"

#include "services/directory/DirectoryStore.h"

#include <QtCore/QPointer>
#include <QtCore/QTimeZone>

MacStoreRepositories::MacStoreRepositories(zelvor::backend::BackendClient &client, DirectoryStore *directory)
    : profilesRepo(client), projectsRepo(client), tasksRepo(client), ranksRepo(client), orgsRepo(client),
      activityRepo(client), updatesRepo(client), taskViewsRepo(client), checkInsRepo(client),
      calendarItemsRepo(client), notificationsRepo(client), trackerStepsRepo(client), cycleTrackersRepo(client),
      commentsRepo(client), m_directory(directory)
{
}

MacWorkspaceLoadSources MacStoreRepositories::loadSources(std::function<quint64()> authorizationEpoch,
                                                          std::function<quint64()> workingRevision)
{
    QPointer<DirectoryStore> directory(m_directory);
    MacWorkspaceLoadSources sources;
    sources.fetchProfile = [this](QUuid id) { return profilesRepo.fetchProfile(id); };
    sources.fetchActiveProjects = [this] { return projectsRepo.fetchActiveProjects(); };
    sources.updateTimezone = [this](QUuid id, QString zone) { return profilesRepo.updateTimezone(id, std::move(zone)); };
    sources.activateDirectory = [directory](Profile profile) -> QCoro::Task<> {
        if (directory)
            co_await directory->activate(std::move(profile));
    };
    sources.refreshOrganizationDirectory = [directory](std::optional<QString> name, QList<Project> projects) -> QCoro::Task<> {
        if (directory)
            co_await directory->refreshOrganizationAndManagers(std::move(name), std::move(projects));
    };
    sources.fetchOpenTasks = [this](QList<QUuid> ids) { return tasksRepo.fetchOpenTasks(std::move(ids)); };
    sources.fetchFocusTasks = [this](QList<QUuid> ids) { return tasksRepo.fetchFocusTasks(std::move(ids)); };
    sources.fetchCompletedTasks = [this](QList<QUuid> ids, Timestamp start, Timestamp end) {
        return tasksRepo.fetchCompletedTasks(std::move(ids), start, end);
    };
    sources.fetchRanks = [this] { return ranksRepo.fetchRanks(); };
    sources.fetchWorking = [this] { return ranksRepo.fetchWorking(); };
    sources.fetchOrganization = [this](QString name) { return orgsRepo.fetchOrganization(std::move(name)); };
    if (authorizationEpoch)
        sources.authorizationEpoch = std::move(authorizationEpoch);
    if (workingRevision)
        sources.workingRevision = std::move(workingRevision);
    sources.deviceTimeZone = [] { return QString::fromUtf8(QTimeZone::systemTimeZoneId()); };
    return sources;
}

MacStoreFeedSources MacStoreRepositories::feedSources()
{
    QPointer<DirectoryStore> directory(m_directory);
    MacStoreFeedSources sources;
    sources.fetchRecentActivity = [this](int limit) { return activityRepo.fetchRecent(limit); };
    sources.fetchLatestUpdates = [this](QList<QUuid> ids) { return updatesRepo.fetchLatestUpdates(std::move(ids)); };
    sources.fetchTaskViews = [this](QUuid user, QList<QUuid> ids) { return taskViewsRepo.fetchViews(user, std::move(ids)); };
    sources.fetchRecentCheckIns = [this](QString org, int limit) { return checkInsRepo.fetchRecent(std::move(org), limit); };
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
