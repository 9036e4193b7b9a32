#pragma once

#include "store/MacWorkspaceLoadSources.h"

#include <QtCore/QPointer>

#include <functional>

class DirectoryStore;
class MacStoreRepositories;

// A workspace load's reads as the repositories, the people directory and the workspace realtime
// channel answer them. The repositories must outlive it; the directory may go first.
class MacRepositoryLoadSources final : public MacWorkspaceLoadSources {
public:
    // `authorizationEpoch` and `workingRevision` read the realtime channel's counters; absent,
    // they stay at zero.
    MacRepositoryLoadSources(MacStoreRepositories &repositories, DirectoryStore *directory,
                             std::function<quint64()> authorizationEpoch, std::function<quint64()> workingRevision);

    QCoro::Task<Profile> fetchProfile(QUuid userId) override;
    QCoro::Task<QList<Project>> fetchActiveProjects() override;
    QCoro::Task<Profile> updateTimezone(QUuid userId, QString zone) override;
    QCoro::Task<> activateDirectory(Profile profile) override;
    QCoro::Task<> refreshOrganizationDirectory(std::optional<QString> organizationName,
                                               QList<Project> projects) override;
    QCoro::Task<QList<TaskItem>> fetchOpenTasks(QList<QUuid> projectIds) override;
    QCoro::Task<QList<TaskItem>> fetchFocusTasks(QList<QUuid> projectIds) override;
    QCoro::Task<QList<TaskItem>> fetchCompletedTasks(QList<QUuid> projectIds, Timestamp start, Timestamp end) override;
    QCoro::Task<QList<TaskPipelineRank>> fetchRanks() override;
    QCoro::Task<QList<TaskPipelineWorking>> fetchWorking() override;
    QCoro::Task<std::optional<Organization>> fetchOrganization(QString name) override;
    quint64 authorizationEpoch() const override;
    quint64 workingRevision() const override;
    QString deviceTimeZone() const override;

private:
    MacStoreRepositories &m_repositories;
    QPointer<DirectoryStore> m_directory;
    std::function<quint64()> m_authorizationEpoch;
    std::function<quint64()> m_workingRevision;
};
