/*
 * Answers each read that a workspace load makes by passing it on to one of the repositories or to
 * the people directory. Each plain fetch returns the repository's own task rather than awaiting
 * it. The repositories are held by reference, so they must stay alive. The directory is held
 * through a QPointer, so its two calls do nothing once it is gone. The two counters come from
 * callbacks given at construction, and the device zone is read from the system.
 */
#include "store/MacRepositoryLoadSources.h"

#include "services/directory/DirectoryStore.h"
#include "store/MacStoreRepositories.h"

#include <QtCore/QTimeZone>

// Either callback may be empty; the counter accessors below then report zero instead of calling
// it.
MacRepositoryLoadSources::MacRepositoryLoadSources(MacStoreRepositories &repositories, DirectoryStore *directory,
                                                   std::function<quint64()> authorizationEpoch,
                                                   std::function<quint64()> workingRevision)
    : m_repositories(repositories), m_directory(directory), m_authorizationEpoch(std::move(authorizationEpoch)),
      m_workingRevision(std::move(workingRevision))
{
}

QCoro::Task<Profile> MacRepositoryLoadSources::fetchProfile(QUuid userId)
{
    // This function has no co_await, so it is an ordinary function and not a coroutine: the caller
    // awaits the repository's task directly. The same holds for every other plain fetch in this
    // file.
    return m_repositories.profilesRepo.fetchProfile(userId);
}

QCoro::Task<QList<Project>> MacRepositoryLoadSources::fetchActiveProjects()
{
    return m_repositories.projectsRepo.fetchActiveProjects();
}

QCoro::Task<Profile> MacRepositoryLoadSources::updateTimezone(QUuid userId, QString zone)
{
    return m_repositories.profilesRepo.updateTimezone(userId, std::move(zone));
}

QCoro::Task<> MacRepositoryLoadSources::activateDirectory(Profile profile)
{
    // A guarded copy is taken inside the coroutine; if the directory has already been destroyed,
    // the task finishes at once and touches nothing.
    QPointer<DirectoryStore> directory(m_directory);
    if (directory)
        co_await directory->activate(std::move(profile));
}

QCoro::Task<> MacRepositoryLoadSources::refreshOrganizationDirectory(std::optional<QString> organizationName,
                                                                     QList<Project> projects)
{
    QPointer<DirectoryStore> directory(m_directory);
    // This works like activateDirectory: with no directory left, the refresh is skipped and the
    // task simply completes.
    if (directory)
        co_await directory->refreshOrganizationAndManagers(std::move(organizationName), std::move(projects));
}

QCoro::Task<QList<TaskItem>> MacRepositoryLoadSources::fetchOpenTasks(QList<QUuid> projectIds)
{
    return m_repositories.tasksRepo.fetchOpenTasks(std::move(projectIds));
}

QCoro::Task<QList<TaskItem>> MacRepositoryLoadSources::fetchFocusTasks(QList<QUuid> projectIds)
{
    return m_repositories.tasksRepo.fetchFocusTasks(std::move(projectIds));
}

QCoro::Task<QList<TaskItem>> MacRepositoryLoadSources::fetchCompletedTasks(QList<QUuid> projectIds, Timestamp start,
                                                                           Timestamp end)
{
    return m_repositories.tasksRepo.fetchCompletedTasks(std::move(projectIds), start, end);
}

QCoro::Task<QList<TaskPipelineRank>> MacRepositoryLoadSources::fetchRanks()
{
    return m_repositories.ranksRepo.fetchRanks();
}

QCoro::Task<QList<TaskPipelineWorking>> MacRepositoryLoadSources::fetchWorking()
{
    return m_repositories.ranksRepo.fetchWorking();
}

QCoro::Task<std::optional<Organization>> MacRepositoryLoadSources::fetchOrganization(QString name)
{
    return m_repositories.orgsRepo.fetchOrganization(std::move(name));
}

quint64 MacRepositoryLoadSources::authorizationEpoch() const
{
    // An empty callback reads as zero rather than throwing std::bad_function_call.
    return m_authorizationEpoch ? m_authorizationEpoch() : 0;
}

quint64 MacRepositoryLoadSources::workingRevision() const
{
    return m_workingRevision ? m_workingRevision() : 0;
}

QString MacRepositoryLoadSources::deviceTimeZone() const
{
    // Qt reports the system zone id as bytes; it is converted here into text for the load to
    // compare or store.
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}
