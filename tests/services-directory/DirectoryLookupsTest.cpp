/*
 * Checks the directory store's lookup rules against profiles served from memory: who can be a
 * pipeline target, who can be assigned, how an organisation widens a candidate list, and when a
 * completion actor is known. Small builders make profiles and projects with fresh random ids, and
 * `names` turns results into string lists that can be compared. The fixture's helpers sign a user
 * in and then load Acme's members through the stub source's shared state. Tests that switch user
 * load the members again after each sign-in. Result order is part of each expectation.
 */
#include "InMemoryDirectoryTest.h"

#include "platform/async/BlockingWait.h"

#include <gtest/gtest.h>

using zelvor::async::blockingWait;

namespace directory_lookups_test {

// The organisation every fixture load asks for; profiles meant to be inside it carry this exact
// name.
const QString acme = QStringLiteral("Acme");

// Defaults to an active member. Callers pass std::nullopt explicitly to test an unset role or
// status, and the e-mail stays unset unless given. Each call makes a new id, so two calls never
// describe the same person.
Profile person(std::optional<QString> name, std::optional<QString> organization,
               std::optional<Profile::Role> role = Profile::Role::member,
               std::optional<Profile::Status> status = Profile::Status::active, std::optional<QString> email = {})
{
    Profile profile;
    profile.id = QUuid::createUuid();
    profile.name = std::move(name);
    profile.email = std::move(email);
    profile.organizationName = std::move(organization);
    profile.role = role;
    profile.status = status;
    return profile;
}

// Every project is named "Launch" and lists nobody unless members are given; the organisation may
// be unset.
Project teamProject(std::optional<QString> organization, QList<QUuid> members = {})
{
    Project project;
    project.id = QUuid::createUuid();
    project.name = QStringLiteral("Launch");
    project.organizationName = std::move(organization);
    project.memberIds = std::move(members);
    return project;
}

QStringList names(const QList<Profile> &profiles)
{
    QStringList out;
    for (const Profile &profile : profiles)
        out.append(profile.name.value_or(profile.email.value_or(QStringLiteral("?"))));
    return out;
}

class DirectoryLookups : public InMemoryDirectoryTest {
protected:
    // Makes the given profile the store's current user, blocking until the store's task finishes.
    void signIn(const Profile &user) { blockingWait(store.reconcileCurrentUser(user, std::nullopt)); }
    // Replaces what the stub source returns for members, then has the store load Acme's members. A
    // failed load records a fatal failure but returns only from this helper, so the calling test
    // goes on.
    void loadMembers(QList<Profile> members)
    {
        state->members = std::move(members);
        ASSERT_TRUE(blockingWait(store.loadOrganizationMembers(acme, true)));
    }
};

TEST_F(DirectoryLookups, PipelineTargetsNeedAnActiveManagerOfTheProjectsOrganisation)
{
    const Profile member = person(QStringLiteral("Ana"), acme);
    // Each row gives the signed-in user's role and status, the project's organisation, whether the
    // user is in the project's member list, and whether Ana should come back as the single target.
    struct Case {
        const char *what;
        std::optional<Profile::Role> role;
        std::optional<Profile::Status> status;
        std::optional<QString> projectOrganization;
        bool listedOnProject;
        bool expectTargets;
    };
    // For example, "manager with unset status" still yields Ana, while "pending manager" and a
    // whitespace-only project organisation yield nobody. A project with no organisation yields Ana
    // only when the manager is listed on it.
    const Case cases[] = {
        {"active manager", Profile::Role::pm, Profile::Status::active, acme, false, true},
        {"manager with unset status", Profile::Role::pm, std::nullopt, acme, false, true},
        {"unset role", std::nullopt, Profile::Status::active, acme, false, false},
        {"member", Profile::Role::member, Profile::Status::active, acme, false, false},
        {"pending manager", Profile::Role::pm, Profile::Status::pending, acme, false, false},
        {"other organisation's project", Profile::Role::pm, Profile::Status::active, QStringLiteral("Other"), false,
         false},
        {"blank project organisation, not listed", Profile::Role::pm, Profile::Status::active, QStringLiteral("  "),
         false, false},
        {"blank project organisation, listed", Profile::Role::pm, Profile::Status::active, std::nullopt, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture persists across rows, so each row signs in a new user and reloads the
        // members before building its project.
        Profile user = person(QStringLiteral("Mia"), acme, c.role, c.status);
        signIn(user);
        loadMembers({member});
        Project project =
            teamProject(c.projectOrganization, c.listedOnProject ? QList<QUuid>{user.id} : QList<QUuid>{});
        // Only Ana is loaded as a member, so a permitted case finds exactly one target.
        EXPECT_EQ(store.pipelineTargets(project).size(), c.expectTargets ? 1 : 0);
    }
}

TEST_F(DirectoryLookups, PipelineTargetsKeepNamedActiveMembersOfTheManagersOrganisation)
{
    EXPECT_TRUE(store.pipelineTargets(teamProject(acme)).isEmpty()) << "nobody signed in";

    const Profile manager = person(QStringLiteral("Mia"), acme, Profile::Role::pm);
    signIn(manager);
    // Of these, three qualify: the manager, the member whose organisation is " Acme\n" once
    // trimmed, and the one with unset status. The blank and missing names, the pending and expired
    // members, and the other organisation's member are dropped.
    loadMembers({
        manager,
        person(QStringLiteral("Spaced"), QStringLiteral(" Acme\n")),
        person(QStringLiteral("Unset status"), acme, Profile::Role::member, std::nullopt),
        person(QStringLiteral("  "), acme),
        person(std::nullopt, acme),
        person(QStringLiteral("Pending"), acme, Profile::Role::member, Profile::Status::pending),
        person(QStringLiteral("Expired"), acme, Profile::Role::member, Profile::Status::expired),
        person(QStringLiteral("Elsewhere"), QStringLiteral("Other")),
    });
    // Targets keep the order of the loaded list.
    EXPECT_EQ(names(store.pipelineTargets(teamProject(acme))), (QStringList{"Mia", "Spaced", "Unset status"}));

    // Archiving the same kind of project removes every target.
    Project archived = teamProject(acme);
    archived.isArchived = true;
    EXPECT_TRUE(store.pipelineTargets(archived).isEmpty());
}

TEST_F(DirectoryLookups, PersonalProjectsHaveNobodyToAssign)
{
    const Profile manager = person(QStringLiteral("Mia"), acme, Profile::Role::pm);
    signIn(manager);
    loadMembers({manager, person(QStringLiteral("Ana"), acme)});

    // A project counts as personal either by the "__personal__" name prefix or by its flag. Either
    // way nobody is assignable, even though the manager is listed.
    Project bucket = teamProject(acme, {manager.id});
    bucket.name = QStringLiteral("__personal__ reading");
    EXPECT_TRUE(store.assignableProfiles(bucket).isEmpty());
    Project flagged = teamProject(acme, {manager.id});
    flagged.isPersonal = true;
    EXPECT_TRUE(store.assignableProfiles(flagged).isEmpty());
}

TEST_F(DirectoryLookups, AManagerMayAssignTheWholeOrganisationAMemberOnlyTheProject)
{
    const Profile manager = person(QStringLiteral("Mia"), acme, Profile::Role::pm);
    const Profile ana = person(QStringLiteral("Ana"), acme);
    const Profile ben = person(QStringLiteral("Ben"), acme);
    // This load happens before anyone is signed in, and the project below lists only Ana.
    loadMembers({manager, ana, ben});
    const Project project = teamProject(acme, {ana.id});

    const Profile member = person(QStringLiteral("Zed"), acme);
    signIn(member);
    loadMembers({manager, ana, ben});
    // Zed, a plain member, gets the listed Ana and then the manager Mia, but not Ben.
    EXPECT_EQ(names(store.assignableProfiles(project)), (QStringList{"Ana", "Mia"}))
        << "listed members, then the organisation's managers";

    signIn(manager);
    loadMembers({manager, ana, ben});
    // The manager gets the whole organisation ordered by name, although the members were loaded as
    // Mia, Ana, Ben.
    EXPECT_EQ(names(store.assignableProfiles(project)), (QStringList{"Ana", "Ben", "Mia"}));
}

TEST_F(DirectoryLookups, AddingOrganizationMembersWidensSortsAndPrefersTheOrganisationsCopy)
{
    const Profile ana = person(QStringLiteral("ana"), acme);
    // Same id as ana with a different name, so the test can see which copy wins.
    Profile staleAna = ana;
    staleAna.name = QStringLiteral("Old Ana");
    const Profile noName =
        person(std::nullopt, acme, Profile::Role::member, Profile::Status::active, QStringLiteral("bob@example.com"));
    const Profile unsetStatus = person(QStringLiteral("Carl"), acme, Profile::Role::member, std::nullopt);
    const Profile outsider = person(QStringLiteral("Abe"), QStringLiteral("Other"));
    // Dora belongs to another organisation, so she is never added; Carl has no status and is left
    // out too.
    loadMembers({noName, ana, unsetStatus, person(QStringLiteral("Dora"), QStringLiteral("Other"))});

    const QList<Profile> input{outsider, staleAna};
    EXPECT_EQ(names(store.addingOrganizationMembers(teamProject(std::nullopt), input)), (QStringList{"Abe", "Old Ana"}))
        << "without an organisation the input comes back as given";
    // With Acme, the organisation's copy of Ana replaces "Old Ana", and bob's e-mail sorts
    // case-insensitively after "ana". The outsider Abe from the input follows the organisation's
    // members.
    EXPECT_EQ(names(store.addingOrganizationMembers(teamProject(acme), input)),
              (QStringList{"ana", "bob@example.com", "Abe"}))
        << "the organisation first, case-insensitive by name or e-mail; unset status not added";
}

TEST_F(DirectoryLookups, ProjectMembersWithoutASignedInProfileComeFromTheLists)
{
    const Profile ana = person(QStringLiteral("Ana"), acme);
    const Profile manager = person(QStringLiteral("Mia"), acme, Profile::Role::pm);
    loadMembers({ana, manager});
    // Nobody is signed in here; Ana comes from the project's list and Mia comes in as the
    // organisation's manager.
    EXPECT_EQ(names(store.projectMembers(teamProject(acme, {ana.id}))), (QStringList{"Ana", "Mia"}));
}

TEST_F(DirectoryLookups, CompletionActorAnswersNothingWhileTheCacheIsNotAuthorized)
{
    // A completed task naming a random completer; no profile for that id is loaded.
    TaskItem task;
    task.id = QUuid::createUuid();
    task.isCompleted = true;
    task.completedBy = QUuid::createUuid();
    EXPECT_FALSE(store.completionActor(task));

    // Authorizing for a random id and then resetting the store must leave the cache unauthorized,
    // so the actor is still unknown.
    blockingWait(store.authorizeCompletionActors(QUuid::createUuid()));
    store.reset();
    EXPECT_FALSE(store.completionActorCache().isAuthorized);
    EXPECT_FALSE(store.completionActor(task));
}

} // namespace directory_lookups_test
