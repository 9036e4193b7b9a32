#pragma once

#include "models/Profile.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <memory>

class ProjectHubHost;
class ProjectHubServices;

// Who may join the page's project and the member changes: a manager of the project adds or
// removes a member; the page shows the member list the backend returned, unless the workspace
// authorisation moved meanwhile, and a person added hears of it. GUI thread.
class ProjectMemberEditor final : public QObject {
    Q_OBJECT

public:
    ProjectMemberEditor(TaskPageEnvironment environment, std::shared_ptr<ProjectHubServices> hub, ProjectHubHost &host,
                        QObject *parent = nullptr);

    bool isMutatingMembers() const { return m_isMutatingMembers; }
    QList<Profile> memberCandidates() const;
    QCoro::Task<bool> addMember(QUuid userId);
    QCoro::Task<> removeMember(QUuid userId);

signals:
    void isMutatingMembersChanged();

private:
    void setMutatingMembers(bool mutating);
    QCoro::Task<bool> mutateMembership(QUuid userId, bool adding);
    std::optional<QUuid> currentUserId() const { return m_environment.currentUserId(); }

    TaskPageEnvironment m_environment;
    std::shared_ptr<ProjectHubServices> m_hub;
    ProjectHubHost &m_host;
    bool m_isMutatingMembers = false;
};
