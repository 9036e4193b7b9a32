// The project page's member changes.
#include "viewmodels/projects/ProjectMemberEditor.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/domain/MembershipRules.h"
#include "viewmodels/projects/ProjectHubHost.h"
#include "viewmodels/projects/ProjectHubServices.h"

#include <QtCore/QPointer>

using zelvor::logging::AppLog;

ProjectMemberEditor::ProjectMemberEditor(TaskPageEnvironment environment, std::shared_ptr<ProjectHubServices> hub,
                                         ProjectHubHost &host, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)), m_hub(std::move(hub)), m_host(host)
{
}

void ProjectMemberEditor::setMutatingMembers(bool mutating)
{
    // Emits only on a real change, so repeated sets do not notify the page again.
    if (m_isMutatingMembers == mutating)
        return;
    m_isMutatingMembers = mutating;
    emit isMutatingMembersChanged();
}

QList<Profile> ProjectMemberEditor::memberCandidates() const
{
    if (!m_environment.directory)
        return {};
    const DirectoryStore &directory = *m_environment.directory;
    // Non-managers, and a page without a directory, get no candidates at all.
    if (!currentUserManagesProject(m_host.project(), directory.currentUserProfile()))
        return {};
    const QList<Profile> members = directory.projectMembers(m_host.project());
    QSet<QUuid> memberIds;
    for (const Profile &profile : members)
        memberIds.insert(profile.id);
    QList<Profile> candidates;
    // The directory's organisation members, less anyone whose id is already a member.
    for (const Profile &profile : directory.addingOrganizationMembers(m_host.project(), members)) {
        if (!memberIds.contains(profile.id))
            candidates.append(profile);
    }
    return candidates;
}

QCoro::Task<bool> ProjectMemberEditor::addMember(QUuid userId)
{
    // Adding someone already listed answers true without a backend call.
    if (m_host.project().memberIds.value_or(QList<QUuid>()).contains(userId))
        co_return true;
    co_return co_await mutateMembership(userId, true);
}

QCoro::Task<> ProjectMemberEditor::removeMember(QUuid userId)
{
    // Removing a non-member does nothing.
    if (!m_host.project().memberIds.value_or(QList<QUuid>()).contains(userId))
        co_return;
    if (m_environment.directory) {
        const QHash<QUuid, Profile> &profiles = m_environment.directory->profilesById();
        // A member whose known profile manages the project is never removed here; a profile the
        // directory lacks does not block removal.
        if (const auto found = profiles.constFind(userId);
            found != profiles.cend() && profileManagesProject(*found, m_host.project()))
            co_return;
    }
    co_await mutateMembership(userId, false);
}

QCoro::Task<bool> ProjectMemberEditor::mutateMembership(QUuid userId, bool adding)
{
    // The guard tells after each await whether the editor still exists; the local hub copy keeps
    // the repositories alive until the write finishes.
    QPointer<ProjectMemberEditor> self(this);
    const std::shared_ptr<ProjectHubServices> hub = m_hub;
    DirectoryStore *directory = m_environment.directory;
    if (!directory || !currentUserManagesProject(m_host.project(), directory->currentUserProfile()))
        co_return false;
    const std::optional<QUuid> actor = currentUserId();
    if (!actor)
        co_return false;
    // If the epoch differs when the write returns, the returned member list is not applied.
    const quint64 epoch = m_environment.authorizationEpoch();
    setMutatingMembers(true);
    const QUuid projectId = m_host.project().id;
    std::optional<ProjectMemberMutationResult> result;
    try {
        if (adding)
            result = co_await hub->projects.addMember(projectId, userId);
        else
            result = co_await hub->projects.removeMember(projectId, userId);
    } catch (...) {
        // Only a live editor reports the failure and clears the busy flag.
        if (self) {
            m_host.reportFailure(std::current_exception());
            setMutatingMembers(false);
        }
        co_return false;
    }
    if (!self)
        co_return false;
    // The authorisation moved during the write: the busy flag clears, the page keeps its old list
    // and the call answers false.
    if (m_environment.authorizationEpoch() != epoch) {
        setMutatingMembers(false);
        co_return false;
    }
    // The page takes the member list the backend returned, not a locally edited one.
    m_host.setProject(m_host.project().withMemberIds(result->memberIds));
    const QSet<QUuid> memberIds(result->memberIds.cbegin(), result->memberIds.cend());
    co_await directory->prefetchProfiles(memberIds);
    // The list is already applied, so a vanished editor still answers true.
    if (!self)
        co_return true;
    // Notifies only when the add changed membership for this very user. previous is the returned
    // list less that user, e.g. members {A, B, C} after adding C gives {A, B}. The notification
    // runs in the background and is not awaited.
    if (adding && result->changed && result->userId == userId && m_environment.notifications) {
        QList<QUuid> previous = result->memberIds;
        previous.removeAll(userId);
        zelvor::async::runInBackground(m_environment.notifications->notifyProjectMembersAdded(
                                           m_host.project().id, previous, result->memberIds, *actor),
                                       AppLog::ui());
    }
    setMutatingMembers(false);
    co_return true;
}

#include "moc_ProjectMemberEditor.cpp"
