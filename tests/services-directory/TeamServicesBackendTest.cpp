/*
 * Runs the notification and team services against the local backend and checks the results by
 * reading the database through SQL. Each test builds a fresh ScratchOrganization, so rows never
 * leak between tests. Each NotificationAPIService gets a function that reports the current
 * account's id. The service asks it during a ping, and an answer that differs from the sender
 * stops the ping. Team tests sign in as a member or a manager and expect either HTTP statuses or
 * changed rows.
 */
#include "ScratchOrganization.h"

#include "platform-backend/BackendTestClients.h"
#include "platform/backend/BackendError.h"
#include "services/directory/NotificationAPIService.h"
#include "services/directory/TeamExternalAPIService.h"
#include "services/directory/TeamRoleAPIService.h"
#include "services/directory/WebAppResponseError.h"

#include <gtest/gtest.h>

using zelvor::backend::BackendError;
using zelvor::backend::testing::run;

namespace {

// Carries only the user's id.
Profile senderProfile(const LocalBackend::User &user)
{
    Profile profile;
    profile.id = ScratchOrganization::id(user);
    return profile;
}

// Returns the HTTP status of a WebAppResponseError thrown by the call, and also expects that error
// to be a bad server response. A call that succeeds returns 0, and any other exception propagates.
int statusOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const WebAppResponseError &error) {
        EXPECT_EQ(error.code(), WebAppResponseError::Code::badServerResponse);
        return error.statusCode();
    }
    return 0;
}

TEST(NotifyBackend, APingReachesEveryOtherAssigneeOnce)
{
    ScratchOrganization org;
    auto client = org.signedIn(org.ana);
    const QUuid anaId = ScratchOrganization::id(org.ana);
    NotificationAPIService service(*client, [anaId] { return std::optional(anaId); });

    // Ana pings the task assigned to her and Ben, so only Ben is notified.
    const PingOutcome outcome = run(service.ping(org.task(), senderProfile(org.ana)));
    EXPECT_EQ(outcome, PingOutcome::sent(1));
    EXPECT_EQ(org.notificationsFor(org.ben, QStringLiteral("pinged you")), 1);
    EXPECT_EQ(org.notificationsFor(org.ana, QStringLiteral("pinged you")), 0);

    // A second identical ping adds a second notice rather than being merged with the first.
    run(service.ping(org.task(), senderProfile(org.ana)));
    EXPECT_EQ(org.notificationsFor(org.ben, QStringLiteral("pinged you")), 2) << "each ping is a new event";

    TaskItem onlyMine = org.task();
    onlyMine.assigneeIds = QList<QUuid>{anaId};
    // With Ana as the only assignee there is nobody to ping. With no sender profile, the ping
    // fails with the generic message.
    EXPECT_EQ(run(service.ping(onlyMine, senderProfile(org.ana))), PingOutcome::nobodyElseAssigned());
    EXPECT_EQ(run(service.ping(org.task(), std::nullopt)),
              PingOutcome::failure(QStringLiteral("Ping failed. Try again.")));
}

TEST(NotifyBackend, APingCountsRecipientsTheWebApplicationRefuses)
{
    ScratchOrganization org;
    // Ben is made pending, which the web application refuses as a recipient.
    org.backend.sql(QStringLiteral("update public.profiles set status = 'pending' where id = '%1'").arg(org.ben.id));
    auto client = org.signedIn(org.manager);
    const QUuid managerId = ScratchOrganization::id(org.manager);
    NotificationAPIService service(*client, [managerId] { return std::optional(managerId); });

    // Ana receives the ping and Ben is counted as unreachable.
    EXPECT_EQ(run(service.ping(org.task(), senderProfile(org.manager))), PingOutcome::partiallySent(1, 1));

    TaskItem pendingOnly = org.task();
    pendingOnly.assigneeIds = QList<QUuid>{ScratchOrganization::id(org.ben)};
    // When every recipient is refused, the outcome is a failure, not a partial send.
    EXPECT_EQ(run(service.ping(pendingOnly, senderProfile(org.manager))),
              PingOutcome::failure(QStringLiteral("Ping failed. Try again.")));
}

TEST(NotifyBackend, APingStopsWhenTheSignedInAccountChanges)
{
    ScratchOrganization org;
    auto client = org.signedIn(org.manager);
    const QUuid managerId = ScratchOrganization::id(org.manager);

    // The provider reports a random id that is not the sender, so the ping stops before sending
    // anything.
    NotificationAPIService someoneElse(*client, [] { return std::optional(QUuid::createUuid()); });
    EXPECT_EQ(run(someoneElse.ping(org.task(), senderProfile(org.manager))), PingOutcome::accountChanged(0));

    // Signed in for the checks before the first request and right after it, then signed out.
    int checks = 0;
    NotificationAPIService signingOut(*client, [&checks, managerId]() -> std::optional<QUuid> {
        // The first four checks report the manager, and every later one reports nobody.
        return ++checks <= 4 ? std::optional(managerId) : std::nullopt;
    });
    const PingOutcome outcome = run(signingOut.ping(org.task(), senderProfile(org.manager)));
    EXPECT_EQ(outcome, PingOutcome::accountChanged(1));
    EXPECT_EQ(NotificationAPIService::pingOutcomeMessage(outcome),
              QStringLiteral("Pinged 1 person, but activity was not logged because the signed in account changed"));
    // Exactly one of the two assignees was notified before the stop.
    EXPECT_EQ(org.notificationsFor(org.ana, QStringLiteral("pinged you"))
                  + org.notificationsFor(org.ben, QStringLiteral("pinged you")),
              1);
}

TEST(NotifyBackend, AssignmentStatusAndMemberNoticesReachTheRightPeople)
{
    ScratchOrganization org;
    auto client = org.signedIn(org.manager);
    const QUuid managerId = ScratchOrganization::id(org.manager);
    const QUuid anaId = ScratchOrganization::id(org.ana), benId = ScratchOrganization::id(org.ben);
    NotificationAPIService service(*client, [managerId] { return std::optional(managerId); });

    // The old assignees are Ana and the manager, the new ones Ben twice and the manager, and the
    // manager is acting. Ben gets one added notice despite the duplicate, Ana gets a removal, and
    // the acting manager gets nothing.
    run(service.notifyAssignmentChanges(org.task(), {anaId, managerId}, {benId, benId, managerId}, managerId, false));
    EXPECT_EQ(org.notificationsFor(org.ben, QStringLiteral("assigned you")), 1);
    EXPECT_EQ(org.notificationsFor(org.ana, QStringLiteral("removed you")), 1);
    EXPECT_EQ(org.notificationsFor(org.manager, QStringLiteral("Draft the launch plan")), 0);

    // The status update row is inserted directly, and its generated id is returned for the notice.
    const QString updateId = org.backend.sql(
        QStringLiteral("insert into public.status_updates (task_id, user_id, message) values ('%1', '%2', 'Halfway') "
                       "returning id")
            .arg(org.taskId, org.manager.id));
    run(service.notifyStatusUpdate(org.task(), QUuid::fromString(updateId), managerId));
    // Both assignees hear of the update posted by the manager.
    EXPECT_EQ(org.notificationsFor(org.ana, QStringLiteral("posted an update")), 1);
    EXPECT_EQ(org.notificationsFor(org.ben, QStringLiteral("posted an update")), 1);

    // Ana is the only one newly added to the project and the manager is the actor, so only she is
    // notified.
    run(service.notifyProjectMembersAdded(QUuid::fromString(org.projectId), {managerId}, {managerId, anaId},
                                          managerId));
    EXPECT_EQ(org.notificationsFor(org.ana, QStringLiteral("added you to")), 1);

    // Ben is told that the manager placed the task in his pipeline.
    run(service.notifyPipelinePlaced(org.task().id, benId, managerId));
    EXPECT_EQ(org.notificationsFor(org.ben, QStringLiteral("to your pipeline")), 1);
}

TEST(NotifyBackend, NoticesWithoutASessionSendNothing)
{
    ScratchOrganization org;
    auto client = zelvor::backend::testing::makeClient();
    // The client never signs in, and the provider reports no account.
    NotificationAPIService service(*client, [] { return std::optional<QUuid>(); });
    run(service.notifyAssignmentChanges(org.task(), {}, {ScratchOrganization::id(org.ana)}, std::nullopt, true));
    // Nothing was written, so the notice's text is absent from Ana's notifications.
    EXPECT_EQ(org.notificationsFor(org.ana, QStringLiteral("due again")), 0);
}

TEST(TeamBackend, MembersAreRefusedTheManagerOnlyEndpoints)
{
    ScratchOrganization org;
    auto client = org.signedIn(org.ana);
    TeamRoleAPIService roles(*client);
    TeamExternalAPIService team(*client);

    // Ana is a plain member, so the role change, the invite and the member list each answer 403.
    EXPECT_EQ(statusOf([&] { run(roles.updateRole(ScratchOrganization::id(org.ben), Profile::Role::pm)); }), 403);
    EXPECT_EQ(statusOf([&] { run(team.invite(QStringLiteral("new@example.com"), TeamInviteKind::externalMember)); }),
              403);
    EXPECT_EQ(statusOf([&] { run(team.fetchExternalMembers()); }), 403);
    // The refused role change left Ben's row untouched.
    EXPECT_EQ(org.backend.sql(QStringLiteral("select role from public.profiles where id = '%1'").arg(org.ben.id)),
              QStringLiteral("member"));
}

TEST(TeamBackend, AManagerChangesRolesAndInvitesCollaborators)
{
    ScratchOrganization org;
    auto client = org.signedIn(org.manager);
    TeamRoleAPIService roles(*client);
    TeamExternalAPIService team(*client);

    run(roles.updateRole(ScratchOrganization::id(org.ben), Profile::Role::pm));
    EXPECT_EQ(org.backend.sql(QStringLiteral("select role from public.profiles where id = '%1'").arg(org.ben.id)),
              QStringLiteral("pm"));
    // Changing the role of an unknown id answers 404.
    EXPECT_EQ(statusOf([&] { run(roles.updateRole(QUuid::createUuid(), Profile::Role::member)); }), 404);

    // A random address keeps the invitee unique across runs on the same backend.
    const QString email = QStringLiteral("guest-%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128));
    const auto invited = run(team.invite(email, TeamInviteKind::externalMember));
    ASSERT_TRUE(invited);
    EXPECT_EQ(statusOf([&] { run(team.invite(email, TeamInviteKind::externalMember)); }), 0)
        << "a pending invitation may be sent again";

    // The organisation's only external profile is the one just invited, under the given address.
    const QList<Profile> profiles = run(team.fetchExternalProfiles());
    ASSERT_EQ(profiles.size(), 1);
    EXPECT_EQ(profiles[0].id, invited->id);
    EXPECT_EQ(profiles[0].email, email);
    const QList<TeamExternalMember> members = run(team.fetchExternalMembers());
    ASSERT_EQ(members.size(), 1);
    // The invitee shows as a pending external member.
    EXPECT_EQ(members[0].membershipStatus, QStringLiteral("pending"));

    EXPECT_EQ(statusOf([&] { run(team.invite(org.ana.email, TeamInviteKind::internalMember)); }), 409)
        << "already on the team";
}

TEST(TeamBackend, WithoutASessionNothingIsSent)
{
    auto client = zelvor::backend::testing::makeClient();
    TeamExternalAPIService team(*client);
    // Without a session the call throws BackendError with SessionMissing, and FAIL flags any
    // answer as an error.
    try {
        run(team.fetchInvitingOrganizations());
        FAIL() << "answered without a session";
    } catch (const BackendError &error) {
        EXPECT_EQ(error.kind(), BackendError::Kind::SessionMissing);
    }
}

} // namespace
