/*
 * Drives DirectoryStore against a scratch organisation on a local backend, with the people
 * manager, ana and ben, a project and a task. SignedInDirectory signs one of them in and builds
 * the store on that client, with an avatar cache and a fixed device time zone. Tests follow the
 * workspace order: load the current user, activate that profile, then refresh the organisation,
 * managers and external members. They check what each list then holds, what reset and a user
 * change clear, and that revoked access blocks rows until the current user is loaded again.
 */
#include "ScratchOrganization.h"

#include "platform-backend/BackendTestClients.h"
#include "services/directory/AvatarImageCache.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/TeamExternalAPIService.h"
#include "services/domain/MembershipRules.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using zelvor::backend::testing::run;

namespace {

// The project lists the manager, ana and ben as members, which is why member-based lists below
// count 3.
Project teamProject(const ScratchOrganization &org)
{
    Project project;
    project.id = QUuid::fromString(org.projectId);
    project.name = QStringLiteral("Project ") + org.projectId;
    project.organizationName = org.organization;
    project.memberIds = QList<QUuid>{ScratchOrganization::id(org.manager), ScratchOrganization::id(org.ana),
                                     ScratchOrganization::id(org.ben)};
    return project;
}

// The directory of one signed-in person of a scratch organisation, as the workspace load drives it.
struct SignedInDirectory {
    // client is declared before store, so signedIn has run by the time the store takes it. avatars
    // is declared before store, so services() hands the store a pointer to a built cache.
    SignedInDirectory(const ScratchOrganization &org, const LocalBackend::User &user)
        : client(org.signedIn(user)), avatars(network), store(*client, services(), nullptr)
    {
    }

    DirectoryStore::Services services()
    {
        DirectoryStore::Services s;
        s.avatars = &avatars;
        // A fixed zone lets the test check that loading the current user writes it into the
        // profile row.
        s.deviceTimeZoneId = [] { return QStringLiteral("Pacific/Auckland"); };
        return s;
    }

    std::unique_ptr<zelvor::backend::BackendClient> client;
    QNetworkAccessManager network;
    AvatarImageCache avatars;
    DirectoryStore store;
};

TEST(DirectoryBackend, TheWorkspaceLoadFillsTheListsAndSignOutEmptiesThem)
{
    ScratchOrganization org;
    SignedInDirectory directory(org, org.manager);
    DirectoryStore &store = directory.store;
    const QList<Project> projects{teamProject(org)};

    // Loading the current user stores the device zone on the profile, as the direct database read
    // below confirms.
    run(store.loadCurrentUser(ScratchOrganization::id(org.manager)));
    ASSERT_TRUE(store.currentUserProfile());
    EXPECT_EQ(store.currentUserProfile()->timezone, QStringLiteral("Pacific/Auckland"));
    EXPECT_EQ(
        org.backend.sql(QStringLiteral("select timezone from public.profiles where id = '%1'").arg(org.manager.id)),
        QStringLiteral("Pacific/Auckland"));

    run(store.activate(*store.currentUserProfile()));
    // Three organisation members come back, and only the manager is a project manager. Pipeline
    // targets and assignable people are each the three project members.
    run(store.refreshOrganizationAndManagers(org.organization, projects));
    EXPECT_EQ(store.orgMembers().size(), 3);
    EXPECT_EQ(store.loadedOrgName(), org.organization);
    ASSERT_EQ(store.projectManagerProfiles().size(), 1);
    EXPECT_EQ(store.projectManagerProfiles()[0].id, ScratchOrganization::id(org.manager));
    EXPECT_EQ(store.pipelineTargets(projects[0]).size(), 3);
    EXPECT_EQ(store.assignableProfiles(projects[0]).size(), 3);

    QSignalSpy changes(&store, &DirectoryStore::changed);
    // reset emits changed and empties every per-user list. profilesById still keeps the people
    // already loaded.
    store.reset();
    EXPECT_GE(changes.count(), 1);
    EXPECT_FALSE(store.currentUserProfile());
    EXPECT_TRUE(store.orgMembers().isEmpty());
    EXPECT_TRUE(store.projectManagerProfiles().isEmpty());
    EXPECT_FALSE(store.loadedOrgName());
    EXPECT_TRUE(store.pipelineTargets(projects[0]).isEmpty());
    EXPECT_TRUE(store.profilesById().contains(ScratchOrganization::id(org.ana))) << "people met stay known";
}

TEST(DirectoryBackend, ProfilesCountsAndCompletersAreLoadedForTheSignedInUser)
{
    ScratchOrganization org;
    SignedInDirectory directory(org, org.ana);
    DirectoryStore &store = directory.store;
    run(store.loadCurrentUser(ScratchOrganization::id(org.ana)));

    const QUuid benId = ScratchOrganization::id(org.ben);
    // The random id matches no row. The check is only that ben is stored with his name.
    run(store.prefetchProfiles({benId, QUuid::createUuid()}));
    ASSERT_TRUE(store.profilesById().contains(benId));
    EXPECT_EQ(store.profilesById().value(benId).name, QStringLiteral("Ben Member"));
    // ben is already known and the manager is not, yet both are returned, so known and newly
    // fetched profiles are combined.
    const QList<Profile> found = run(store.loadMissingProfiles({benId, ScratchOrganization::id(org.manager)}));
    EXPECT_EQ(found.size(), 2);

    // Two status updates give the scratch task a count of 2. The new task has none and gets no
    // entry, not a 0.
    for (int i = 0; i < 2; ++i)
        org.backend.sql(
            QStringLiteral("insert into public.status_updates (task_id, user_id, message) values ('%1', '%2', 'x')")
                .arg(org.taskId, org.ana.id));
    const QUuid otherTask = QUuid::fromString(org.backend.createTask(org.projectId, QStringLiteral("Quiet task")));
    run(store.refreshStatusUpdateCounts({org.task().id, otherTask}));
    EXPECT_EQ(store.statusUpdateCounts().value(org.task().id), 2);
    EXPECT_FALSE(store.statusUpdateCounts().contains(otherTask));

    // Marks the task completed by ben in the database and mirrors that on a local copy, whose
    // completedBy is what the completer lookup reads.
    org.backend.sql(
        QStringLiteral("update public.tasks set is_completed = true, completed_at = now(), completed_by = '%1' "
                       "where id = '%2'")
            .arg(org.ben.id, org.taskId));
    TaskItem completed = org.task();
    completed.isCompleted = true;
    completed.completedBy = benId;
    run(store.prefetchCompletionActors({completed}));
    ASSERT_TRUE(store.completionActor(completed));
    EXPECT_EQ(store.completionActor(completed)->name, QStringLiteral("Ben Member"));
    EXPECT_TRUE(store.completionActorsById().contains(benId));

    // Activating the same profile again keeps cached completers. Activating ben's profile switches
    // user and clears them.
    run(store.activate(*store.currentUserProfile()));
    EXPECT_TRUE(store.completionActorsById().contains(benId)) << "binding the same user again keeps them";
    Profile someoneElse = *store.profilesById().find(benId);
    run(store.activate(someoneElse));
    EXPECT_TRUE(store.completionActorsById().isEmpty()) << "another user's directory starts without them";

    // After reset the completer is not returned, even for a task whose completer was cached.
    store.reset();
    EXPECT_FALSE(store.completionActor(completed)) << "completers are not shown once signed out";
}

TEST(DirectoryBackend, ExternalCollaboratorsJoinTheManagersAssignableList)
{
    ScratchOrganization org;
    SignedInDirectory directory(org, org.manager);
    DirectoryStore &store = directory.store;
    const QString email = QStringLiteral("guest-%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128));
    // The manager invites an outside address as an external member through the team API.
    const auto invited = run(TeamExternalAPIService(*directory.client).invite(email, TeamInviteKind::externalMember));
    ASSERT_TRUE(invited);

    // Before any current user is loaded, the refresh leaves the list empty.
    run(store.refreshExternalMembers());
    EXPECT_TRUE(store.externalMembers().isEmpty()) << "no signed-in profile yet";

    run(store.loadCurrentUser(ScratchOrganization::id(org.manager)));
    run(store.refreshOrganizationAndManagers(org.organization, {teamProject(org)}));
    run(store.refreshExternalMembers());
    ASSERT_EQ(store.externalMembers().size(), 1);
    EXPECT_EQ(store.loadedExternalOrgName(), org.organization);

    // The three project members plus the invited guest, four in all.
    const QList<Profile> assignable = store.assignableProfiles(teamProject(org));
    ASSERT_EQ(assignable.size(), 4);
    EXPECT_EQ(assignable.last().id, invited->id) << "people of other organisations come last";
}

TEST(DirectoryBackend, RevokedAccessEmptiesTheDirectoryAndDropsLateRows)
{
    ScratchOrganization org;
    SignedInDirectory directory(org, org.ana);
    DirectoryStore &store = directory.store;
    run(store.loadCurrentUser(ScratchOrganization::id(org.ana)));

    // The prefetch starts before access is revoked and finishes after, so its rows must be
    // dropped.
    auto late = store.prefetchProfiles({ScratchOrganization::id(org.ben)});
    store.invalidateAuthorization();
    run(std::move(late));
    EXPECT_TRUE(store.profilesById().isEmpty());
    EXPECT_TRUE(store.authorizationInvalidated());

    // While access is revoked, directory loads apply nothing. Loading the current user again
    // clears the flag, and the next load fills the three members.
    run(store.loadOrganizationDirectory(org.organization));
    EXPECT_TRUE(store.orgMembers().isEmpty()) << "nothing is applied while access is revoked";

    run(store.loadCurrentUser(ScratchOrganization::id(org.ana)));
    EXPECT_FALSE(store.authorizationInvalidated());
    run(store.loadOrganizationDirectory(org.organization));
    EXPECT_EQ(store.orgMembers().size(), 3);
}

} // namespace
