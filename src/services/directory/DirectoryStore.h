#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskCompletionActor.h"
#include "models/TaskItem.h"
#include "services/directory/DirectoryLoader.h"
#include "services/directory/DirectoryLookup.h"
#include "services/directory/DirectoryProfileSource.h"
#include "services/tasks/TaskCompletionActorCache.h"
#include "services/tasks/TaskCompletionActorFetching.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtGui/QImage>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class AvatarImageCache;

namespace zelvor::backend {
class BackendClient;
}

// Who is who, shared by every page: every profile met so far by id, the signed-in user's
// organisation members, external collaborators and the managers of the loaded projects' organisations,
// the signed-in profile and avatar, status-update counts per task and who completed each task.
// Pages read it synchronously and watch its change signals; its loads fill it from the backend
// for one signed-in user at a time. A load applies its result only while the authorisation
// generation it started under is current and access was not revoked, so nothing fetched for
// one account lands after another was bound or after sign-out. GUI thread.
class DirectoryStore : public QObject {
    Q_OBJECT
public:
    // What the directory reads through; absent members are made over the backend client.
    struct Services {
        std::unique_ptr<DirectoryProfileSource> profiles;
        std::unique_ptr<TaskCompletionActorFetching> completionActorFetcher;
        AvatarImageCache *avatars = nullptr;       // no photo of the signed-in user when absent
        std::function<QString()> deviceTimeZoneId; // the computer's zone when absent
    };

    explicit DirectoryStore(zelvor::backend::BackendClient &client, QObject *parent = nullptr);
    DirectoryStore(zelvor::backend::BackendClient &client, Services services, QObject *parent = nullptr);
    ~DirectoryStore() override;

    // Published values: each assignment emits its signal (also when the value stays equal)
    // and then changed().
    const QHash<QUuid, Profile> &profilesById() const { return m_profilesById; }
    const QHash<QUuid, int> &statusUpdateCounts() const { return m_statusUpdateCounts; }
    const QHash<QUuid, TaskCompletionActor> &completionActorsById() const { return m_completionActorsById; }
    const QList<Profile> &orgMembers() const { return m_orgMembers; }
    const QList<Profile> &externalMembers() const { return m_externalMembers; }
    const QList<Profile> &projectManagerProfiles() const { return m_projectManagerProfiles; }
    const std::optional<Profile> &currentUserProfile() const { return m_currentUserProfile; }
    const std::optional<QImage> &currentUserAvatar() const { return m_currentUserAvatar; }

    // Callers skip their own profile updates while access is revoked.
    bool authorizationInvalidated() const { return m_authorizationInvalidated; }
    quint64 authorizationGeneration() const { return m_authorizationGeneration; }
    const QSet<QUuid> &inflightProfileIds() const { return m_inflightProfileIds; }
    const std::optional<QString> &loadedAvatarURLString() const { return m_loadedAvatarURLString; }
    const std::optional<QString> &loadedOrgName() const { return m_loadedOrgName; }
    const std::optional<QString> &loadedExternalOrgName() const { return m_loadedExternalOrgName; }
    const QSet<QString> &loadedProjectManagerOrganizations() const { return m_loadedProjectManagerOrganizations; }
    const TaskCompletionActorCache &completionActorCache() const { return m_completionActorCache; }

    // Lookups: computed from the published values on every call.
    std::optional<TaskCompletionActor> completionActor(const TaskItem &task) const;
    QList<Profile> projectMembers(const Project &project) const;
    QList<Profile> assignableProfiles(const Project &project) const;
    QList<Profile> pipelineTargets(const Project &project) const;
    // `profiles` holds each id at most once.
    QList<Profile> addingOrganizationMembers(const Project &project, const QList<Profile> &profiles) const;

    // Binding, loads and reset. None reports a failure except loadMissingProfiles.
    QCoro::Task<> activate(Profile profile);
    QCoro::Task<> authorizeCompletionActors(QUuid userId);
    QCoro::Task<> reconcileCurrentUser(Profile profile, std::optional<QString> previousOrganizationName);
    QCoro::Task<> loadCurrentUser(QUuid userId);
    QCoro::Task<> loadCurrentUserAvatar(std::optional<QString> address);
    QCoro::Task<> prefetchProfiles(QSet<QUuid> ids);
    // Throws the fetch's failure, or CancelledError when the user changed or access was revoked.
    QCoro::Task<QList<Profile>> loadMissingProfiles(QSet<QUuid> ids);
    void mergeProfiles(const QList<Profile> &profiles);
    QCoro::Task<> refreshStatusUpdateCounts(QList<QUuid> taskIds);
    QCoro::Task<> prefetchCompletionActors(QList<TaskItem> tasks);
    void reset();
    void invalidateAuthorization();

    // The organisation, external and manager lists.
    QCoro::Task<bool> loadOrganizationMembers(QString organizationName, bool force);
    QCoro::Task<> loadExternalMembers(QString organizationName, bool force);
    QCoro::Task<bool> loadProjectManagerProfiles(QList<Project> projects, bool force);
    QCoro::Task<> loadOrganizationDirectory(std::optional<QString> organizationName);
    QCoro::Task<> refreshExternalMembers();
    QCoro::Task<> refreshOrganizationAndManagers(std::optional<QString> organizationName, QList<Project> projects);

signals:
    void profilesByIdChanged();
    void statusUpdateCountsChanged();
    void completionActorsByIdChanged();
    void orgMembersChanged();
    void externalMembersChanged();
    void projectManagerProfilesChanged();
    void currentUserProfileChanged();
    void currentUserAvatarChanged();
    // After any of the above.
    void changed();

private:
    template <typename T>
    void publish(T &field, T value, void (DirectoryStore::*signal)());
    void storeProfile(const Profile &profile);
    void setProfilesById(QHash<QUuid, Profile> profiles);
    void setCompletionActorsById(QHash<QUuid, TaskCompletionActor> actors);
    void setCurrentUserProfile(std::optional<Profile> profile);
    void setCurrentUserAvatar(std::optional<QImage> image);
    void clearOrganizationLists();

    // Binds the completion-actor cache to the user; a new owner moves the generation.
    void bindCompletionActorCache(const QUuid &userId);
    bool isCurrent(quint64 generation) const;
    DirectoryLookup lookup() const;

    DirectoryLoader m_loader;
    std::unique_ptr<TaskCompletionActorFetching> m_completionActorFetcher;
    TaskCompletionActorCache m_completionActorCache;
    AvatarImageCache *m_avatars;
    std::function<QString()> m_deviceTimeZoneId;

    QHash<QUuid, Profile> m_profilesById;
    QHash<QUuid, int> m_statusUpdateCounts;
    QHash<QUuid, TaskCompletionActor> m_completionActorsById;
    QList<Profile> m_orgMembers;
    QList<Profile> m_externalMembers;
    QList<Profile> m_projectManagerProfiles;
    std::optional<Profile> m_currentUserProfile;
    std::optional<QImage> m_currentUserAvatar;

    QSet<QUuid> m_inflightProfileIds;
    quint64 m_authorizationGeneration = 0;
    bool m_authorizationInvalidated = false;
    std::optional<QString> m_loadedAvatarURLString;
    std::optional<QString> m_loadedOrgName;
    std::optional<QString> m_loadedExternalOrgName;
    QSet<QString> m_loadedProjectManagerOrganizations;
};

template <typename T>
void DirectoryStore::publish(T &field, T value, void (DirectoryStore::*signal)())
{
    field = std::move(value);
    emit(this->*signal)();
    emit changed();
}
