// The Team and Workspace settings models against the local backend, in an organisation of their
// own: loads, actions, their failure paths and the partial restores.

#include "ScriptedWebApp.h"
#include "SettingsPerson.h"

#include "services/workspace/ProjectRepository.h"
#include "store/TaskStoreSnapshot.h"
#include "support/DemoBackend.h"
#include "support/QtTestApp.h"
#include "ui/settings/MacTeamSettingsModel.h"
#include "ui/settings/MacWorkspaceSettingsModel.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Upper bound in milliseconds for each wait on the local backend.
constexpr int eventTimeoutMs = 20'000;

class SettingsModelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ensureQtApp();
        // One scratch organisation serves the whole suite; it is created on the first
        // SetUpTestSuite call and reused after that.
        if (!s_organization)
            s_organization = std::make_unique<ScratchOrganization>();
    }

    static ScratchOrganization &org() { return *s_organization; }
    // Coroutine arguments are named values: this compiler destroys a converted temporary twice.
    static std::optional<QString> orgName() { return s_organization->organization; }
    static QString sql(const QString &statement) { return org().backend.sql(statement); }

    // A Profile for a backend user of the scratch organisation, active, with the given name and
    // role; tests feed these to the models directly instead of loading them.
    static Profile profileOf(const LocalBackend::User &user, const QString &name, Profile::Role role)
    {
        Profile p;
        p.id = ScratchOrganization::id(user);
        p.name = name;
        p.role = role;
        p.status = Profile::Status::active;
        p.organizationName = org().organization;
        p.email = user.email;
        return p;
    }

    // Waits until the model posts any status message, error or success, for actions whose busy
    // flag alone does not tell how they ended.
    template <typename Model>
    static void waitForStatus(Model &model)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.statusMessage().has_value(); }, eventTimeoutMs));
    }

    static inline std::unique_ptr<ScratchOrganization> s_organization;
};

TEST_F(SettingsModelsTest, TeamLoadCompletesTheRosterAndAListArrivingMidLoadWins)
{
    SettingsPerson manager(org(), org().manager);
    MacTeamSettingsModel team(manager.environment());
    // Without an organisation name there is nothing to load, and the model stays idle.
    const std::optional<QString> none;
    zelvor::testing::run(team.loadIfNeeded(none));
    EXPECT_TRUE(team.loadState().is(MacSettingsLoadState::Kind::idle));

    const std::optional<QString> name = orgName();
    // The load's task is held here and only run to completion after a list has arrived mid-load.
    auto loading = team.loadIfNeeded(name);
    const Profile replacement = profileOf(org().ana, QStringLiteral("Ana Replaced"), Profile::Role::member);
    team.applyActiveMembers({replacement});
    // The list that arrived mid-load wins over what the load fetched: one member, Ana Replaced,
    // and the roster is marked complete.
    zelvor::testing::run(std::move(loading));
    ASSERT_TRUE(team.loadState().is(MacSettingsLoadState::Kind::loaded)) << team.loadState().message.toStdString();
    EXPECT_TRUE(team.rosterIsComplete());
    ASSERT_FALSE(team.members().isEmpty());
    EXPECT_EQ(team.members().first().name, QStringLiteral("Ana Replaced"));
    EXPECT_EQ(team.memberCount(), 1);

    // A reload replaces that list with the server's members: three of them, one a manager.
    zelvor::testing::run(team.reload(name));
    EXPECT_EQ(team.memberCount(), 3);
    EXPECT_EQ(team.managerCount(), 1);
}

TEST_F(SettingsModelsTest, InviteThenResendThenRemoveTheInvitee)
{
    SettingsPerson manager(org(), org().manager);
    MacTeamSettingsModel team(manager.environment());
    const std::optional<QString> name = orgName();
    zelvor::testing::run(team.loadIfNeeded(name));
    const int pendingBefore = team.pendingInviteCount();

    // Ana's address in upper case with leading spaces still matches her after trimming and case
    // folding; the refusal is there without any wait, and no send is in progress.
    team.setInviteEmail(QStringLiteral("  ") + org().ana.email.toUpper());
    team.sendInvite(org().organization, manager.id);
    ASSERT_TRUE(team.statusMessage());
    EXPECT_EQ(team.statusMessage()->text, "That person is already on the team.");
    EXPECT_FALSE(team.isSendingInvite());

    // A new address on each run, so invites left by earlier runs never match.
    const QString address = QStringLiteral("invitee-%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128));
    team.setInviteEmail(QStringLiteral(" %1 ").arg(address.toUpper()));
    team.sendInvite(org().organization, manager.id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !team.isSendingInvite(); }, eventTimeoutMs));
    // The confirmation names the trimmed, lower-case address; the input is cleared and one more
    // invite is pending.
    EXPECT_EQ(team.statusMessage()->text, "Invite sent to " + address);
    EXPECT_FALSE(team.statusMessage()->isError);
    EXPECT_TRUE(team.inviteEmail().isEmpty());
    EXPECT_EQ(team.pendingInviteCount(), pendingBefore + 1);

    const auto invitee = std::find_if(team.members().begin(), team.members().end(),
                                      [&](const Profile &p) { return p.email == address; });
    ASSERT_NE(invitee, team.members().end());
    // Copied out, because members() can change under the actions that follow.
    const Profile invited = *invitee;
    team.resendInvite(invited);
    // resend marks the invitee busy; the wait ends when that marker clears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !team.busyMemberId(); }, eventTimeoutMs));
    EXPECT_EQ(team.statusMessage()->text, "Invite sent again to " + address);

    // Removing the invitee takes the pending count back to where it started.
    team.removeMember(invited, manager.id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !team.busyMemberId(); }, eventTimeoutMs));
    EXPECT_FALSE(team.statusMessage()->isError) << team.statusMessage()->text.toStdString();
    EXPECT_EQ(team.pendingInviteCount(), pendingBefore);
}

TEST_F(SettingsModelsTest, AFailedRoleChangeRestoresOnlyThatMembersRole)
{
    // A member may not change roles: the server refuses.
    SettingsPerson member(org(), org().ana);
    MacTeamSettingsModel team(member.environment());
    const Profile ben = profileOf(org().ben, QStringLiteral("Ben Member"), Profile::Role::member);
    const Profile ana = profileOf(org().ana, QStringLiteral("Ana Member"), Profile::Role::member);
    team.applyActiveMembers({ana, ben});

    // The change shows at once: Ben is marked busy and counted as the one manager while the
    // request is out.
    team.changeRole(ben, Profile::Role::pm);
    ASSERT_EQ(team.busyMemberId(), ben.id);
    EXPECT_EQ(team.managerCount(), 1);
    // Dropped while Ben's change is still running, so the manager count stays at 1.
    team.changeRole(ana, Profile::Role::pm); // one member action at a time
    EXPECT_EQ(team.managerCount(), 1);

    // The directory's list changes while the request is out: Ana's new name must survive.
    Profile renamedAna = ana;
    renamedAna.name = QStringLiteral("Ana Renamed");
    Profile benAsPm = ben;
    benAsPm.role = Profile::Role::pm;
    // The incoming list carries Ben as pm, the optimistic value, next to the renamed Ana.
    team.applyActiveMembers({renamedAna, benAsPm});

    waitForStatus(team);
    EXPECT_TRUE(team.statusMessage()->isError);
    // On refusal only Ben's role goes back to member; Ana's new name from the list applied
    // mid-request is kept, and the busy marker clears.
    EXPECT_EQ(team.statusMessage()->text, "Could not change Ben Member's role.");
    EXPECT_FALSE(team.busyMemberId());
    ASSERT_EQ(team.members().size(), 2);
    EXPECT_EQ(team.members()[0].name, QStringLiteral("Ana Renamed"));
    EXPECT_EQ(team.members()[1].role, Profile::Role::member);
}

TEST_F(SettingsModelsTest, WorkspaceLoadListsArchivedProjectsAndHydrateNeverDoublesThem)
{
    SettingsPerson manager(org(), org().manager);
    // A project created in the scratch organisation and then archived with SQL, so the load finds
    // it archived.
    const QString archivedId = org().backend.createProject(org().organization, org().manager.id);
    sql(QStringLiteral("update public.projects set name = 'Zz Archived', is_archived = true where id = '%1'")
            .arg(archivedId));
    MacWorkspaceSettingsModel workspace(manager.environment());
    const std::optional<QString> name = orgName();
    // Loading with the organisation name lists the archived project and marks both the archived
    // list and the filter visibility as known.
    zelvor::testing::run(workspace.loadIfNeeded(manager.id, name));
    ASSERT_TRUE(workspace.loadState().is(MacSettingsLoadState::Kind::loaded))
        << workspace.loadState().message.toStdString();
    EXPECT_TRUE(workspace.archivedIsKnown());
    ASSERT_EQ(workspace.archivedProjects().size(), 1);
    EXPECT_TRUE(workspace.visibilityIsKnown());

    // The archived project was restored elsewhere: the store's snapshot now carries it as active.
    Project restored = workspace.archivedProjects().first();
    restored.isArchived = false;
    TaskStoreSnapshot snapshot;
    snapshot.isReady = true;
    snapshot.projects = workspace.activeProjects();
    snapshot.projects.append(restored);
    // The snapshot's active copy replaces the archived one: the project appears once, and the
    // archived list empties.
    workspace.hydrate(snapshot);
    const auto copies = std::count_if(workspace.projects().begin(), workspace.projects().end(),
                                      [&](const Project &p) { return p.id == restored.id; });
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(workspace.archivedProjects().isEmpty());
}

TEST_F(SettingsModelsTest, AnArchiveOutlivesSnapshotsTheStoreMadeBeforeItLearnedOfIt)
{
    SettingsPerson manager(org(), org().manager);
    // The directory loads the manager's profile before the model is built.
    zelvor::testing::run(manager.directory->loadCurrentUser(manager.id));
    const QUuid id = QUuid::fromString(org().backend.createProject(org().organization, org().manager.id));
    MacWorkspaceSettingsModel workspace(manager.environment());
    const std::optional<QString> name = orgName();
    zelvor::testing::run(workspace.load(manager.id, name));
    const auto listed = [&]() -> std::optional<Project> {
        for (const Project &p : workspace.projects())
            if (p.id == id)
                return p;
        return std::nullopt;
    };
    ASSERT_TRUE(listed());
    // Taken before archiving, this list later serves as a snapshot the store made without knowing
    // of the archive.
    const QList<Project> activeBefore = workspace.activeProjects();
    workspace.setArchived(*listed(), true, manager.id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !workspace.busyProjectId(); }, eventTimeoutMs));

    TaskStoreSnapshot stale;
    stale.isReady = true;
    stale.projects = activeBefore;
    // A snapshot that still lists the project as active does not undo the archive the model made
    // itself.
    workspace.hydrate(stale);
    ASSERT_TRUE(listed());
    EXPECT_TRUE(listed()->isArchived.value_or(false)) << "a snapshot from before the archive revived the project";

    TaskStoreSnapshot caughtUp;
    caughtUp.isReady = true;
    for (const Project &p : activeBefore)
        if (p.id != id)
            caughtUp.projects.append(p);
    // A snapshot without the project means the store has caught up, and the model keeps listing
    // the project as archived.
    workspace.hydrate(caughtUp);
    ASSERT_TRUE(listed()) << "the archived project left the list once the store caught up";
    EXPECT_TRUE(listed()->isArchived.value_or(false));

    // Restored elsewhere afterwards: the store's active copy wins again.
    workspace.hydrate(stale);
    ASSERT_TRUE(listed());
    EXPECT_FALSE(listed()->isArchived.value_or(false));
}

TEST_F(SettingsModelsTest, AFailedArchiveRestoresOnlyThatProject)
{
    SettingsPerson manager(org(), org().manager);
    zelvor::testing::run(manager.directory->loadCurrentUser(manager.id));
    const QString goneId = org().backend.createProject(org().organization, org().manager.id);
    const QString otherId = org().backend.createProject(org().organization, org().manager.id);
    MacWorkspaceSettingsModel workspace(manager.environment());
    const std::optional<QString> name = orgName();
    zelvor::testing::run(workspace.load(manager.id, name));
    // find dereferences the result of find_if, so each id it is given must be in the loaded list.
    const auto find = [&](const QString &id) {
        return *std::find_if(workspace.projects().begin(), workspace.projects().end(),
                             [&](const Project &p) { return p.id == QUuid::fromString(id); });
    };
    const Project gone = find(goneId);
    Project other = find(otherId);
    // The row vanishes before the archive reaches the server, so the write fails.
    sql(QStringLiteral("delete from public.projects where id = '%1'").arg(goneId));

    // The archive shows before the server answers.
    workspace.setArchived(gone, true, manager.id);
    EXPECT_TRUE(find(goneId).isArchived.value_or(false));
    // A snapshot lands meanwhile with another project renamed.
    other.name = QStringLiteral("Renamed meanwhile");
    TaskStoreSnapshot snapshot;
    snapshot.isReady = true;
    for (const Project &p : workspace.activeProjects())
        snapshot.projects.append(p.id == other.id ? other : p);
    // The snapshot arrives while the archive request is out and carries the other project's new
    // name.
    workspace.hydrate(snapshot);

    waitForStatus(workspace);
    EXPECT_TRUE(workspace.statusMessage()->isError);
    // The failure names the project and rolls back only its archive flag; the rename from the
    // snapshot survives, and the busy marker clears.
    EXPECT_EQ(workspace.statusMessage()->text, "Could not archive " + gone.name + ".");
    EXPECT_FALSE(find(goneId).isArchived.value_or(false));
    EXPECT_EQ(find(otherId).name, "Renamed meanwhile");
    EXPECT_FALSE(workspace.busyProjectId());
}

TEST_F(SettingsModelsTest, DeleteGoesThroughTheRepositoryAndLeavesTheList)
{
    SettingsPerson manager(org(), org().manager);
    zelvor::testing::run(manager.directory->loadCurrentUser(manager.id));
    const QString doomedId = org().backend.createProject(org().organization, org().manager.id);
    MacWorkspaceSettingsModel workspace(manager.environment());
    const std::optional<QString> name = orgName();
    zelvor::testing::run(workspace.load(manager.id, name));
    const Project doomed = *std::find_if(workspace.projects().begin(), workspace.projects().end(),
                                         [&](const Project &p) { return p.id == QUuid::fromString(doomedId); });
    // The deletion runs until the busy marker clears; after that, the database holds no row with
    // that id.
    workspace.deleteProject(doomed, manager.id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !workspace.busyProjectId(); }, eventTimeoutMs));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from public.projects where id = '%1'").arg(doomedId)).trimmed(), "0");
}

TEST_F(SettingsModelsTest, RenameRefusalsShowTheirSentence)
{
    SettingsPerson member(org(), org().ana);
    MacWorkspaceSettingsModel workspace(member.environment());
    // A blank name is refused before any request, so no rename starts.
    workspace.renameOrganization(QStringLiteral("   "), org().organization, member.id);
    EXPECT_FALSE(workspace.isRenamingOrganization());
    // Ana is a member, not the organisation's creator: the request goes out, and the server's
    // refusal comes back as this sentence.
    workspace.renameOrganization(QStringLiteral("Another name"), org().organization, member.id);
    EXPECT_TRUE(workspace.isRenamingOrganization());
    waitForStatus(workspace);
    EXPECT_TRUE(workspace.statusMessage()->isError);
    EXPECT_EQ(workspace.statusMessage()->text, "Only the person who created this organization can rename it.");
    EXPECT_FALSE(workspace.isRenamingOrganization());
}

TEST_F(SettingsModelsTest, CheckInsNoteSavesAndSmartFilterChanges)
{
    SettingsPerson manager(org(), org().manager);
    MacWorkspaceSettingsModel workspace(manager.environment());
    // The saved note is trimmed and keeps the emoji.
    workspace.setNoteDraft(QStringLiteral("  Say what you shipped 🚀 "));
    workspace.saveCheckInsNote();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !workspace.isSavingNote(); }, eventTimeoutMs));
    EXPECT_EQ(workspace.statusMessage()->text, "Check-ins note saved");
    EXPECT_EQ(workspace.storedNote(), QStringLiteral("Say what you shipped 🚀"));

    workspace.setFilterVisibility(QStringLiteral("stale"), false);
    // Sent while the stale change is still pending and dropped, so no overdue entry appears in
    // visibility().
    workspace.setFilterVisibility(QStringLiteral("overdue"), false); // one save at a time
    ASSERT_TRUE(QTest::qWaitFor([&] { return !workspace.pendingFilterId(); }, eventTimeoutMs));
    EXPECT_EQ(workspace.statusMessage()->text, "Navigation updated");
    EXPECT_FALSE(workspace.visibility().contains(QStringLiteral("overdue")));
    // The stale flag is stored as false in the smart_filter_visibility JSON of the organisation
    // row.
    EXPECT_EQ(sql(QStringLiteral("select smart_filter_visibility->>'stale' from public.organizations where name = '%1'")
                      .arg(org().organization))
                  .trimmed(),
              "false");
}

TEST_F(SettingsModelsTest, ASuccessAnswerThatSaysNotOkIsAFailure)
{
    // This app answers every request with 200 and ok false; SettingsPerson is given its url, and
    // the count at the end shows that both saves reached it.
    ScriptedWebApp notOk(200, R"({"ok":false,"note":""})");
    SettingsPerson manager(org(), org().manager, notOk.url());
    MacWorkspaceSettingsModel workspace(manager.environment());
    workspace.setNoteDraft(QStringLiteral("Kept"));
    workspace.saveCheckInsNote();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !workspace.isSavingNote(); }, eventTimeoutMs));
    // Not ok counts as a failure: an error message, the draft kept for another try, and no stored
    // note.
    EXPECT_EQ(workspace.statusMessage()->text, "Could not save that note.");
    EXPECT_TRUE(workspace.statusMessage()->isError);
    EXPECT_EQ(workspace.noteDraft(), "Kept");
    EXPECT_TRUE(workspace.storedNote().isEmpty());

    const QMap<QString, bool> before = workspace.visibility();
    workspace.setFilterVisibility(QStringLiteral("stale"), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !workspace.pendingFilterId(); }, eventTimeoutMs));
    EXPECT_EQ(workspace.statusMessage()->text, "Could not update navigation.");
    // The visibility change rolls back to what it was before.
    EXPECT_EQ(workspace.visibility(), before);
    EXPECT_EQ(notOk.requests(), 2);
}

} // namespace

TEST_F(SettingsModelsTest, ExternalAccessRevokedAndInvitationsAnswered)
{
    // A partner organisation with one person: a collaborator of this organisation, whose own
    // organisation invited the manager.
    const QString partnerId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString partner = QStringLiteral("Partner %1").arg(partnerId.left(8));
    const QString email = QStringLiteral("pat-%1@partner.test").arg(partnerId.left(8));
    const QString managerId = ScratchOrganization::id(org().manager).toString(QUuid::WithoutBraces);
    sql(QStringLiteral("insert into public.organizations (id, name, slug, created_by) values ('%1', '%2', '%3', null)")
            .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), partner, partner.toLower().replace(u' ', u'-')));
    sql(QStringLiteral("insert into auth.users (id, email, encrypted_password, email_confirmed_at, raw_user_meta_data) "
                       "values ('%1', '%2', null, now(), '{}')")
            .arg(partnerId, email));
    // Pat's profile belongs to the partner organisation, with the pm role.
    sql(QStringLiteral("insert into public.profiles (id, name, email, role, organization_name, status) "
                       "values ('%1', 'Pat Partner', '%2', 'pm', '%3', 'active')")
            .arg(partnerId, email, partner));
    // Two external invites: an accepted one from this organisation to Pat, which makes Pat an
    // external member, and a pending one from the partner organisation to the manager.
    sql(QStringLiteral("insert into webapi.invites (organization_name, user_id, email, kind, status, invited_by, "
                       "sent_at, expires_at) values ('%1', '%2', '%3', 'external', 'accepted', '%4', now(), "
                       "now() + interval '7 days'), ('%5', '%4', '%6', 'external', 'pending', '%2', now(), "
                       "now() + interval '7 days')")
            .arg(org().organization, partnerId, email, managerId, partner, org().manager.email));

    SettingsPerson manager(org(), org().manager);
    MacTeamSettingsModel team(manager.environment());
    const std::optional<QString> name = orgName();
    zelvor::testing::run(team.loadIfNeeded(name));
    const auto pat = std::find_if(team.externalMembers().begin(), team.externalMembers().end(),
                                  [&](const TeamExternalMember &m) { return m.email == email; });
    ASSERT_NE(pat, team.externalMembers().end());
    const TeamExternalMember collaborator = *pat;
    // The partner appears among the organisations inviting the manager, still pending.
    ASSERT_TRUE(team.invitingOrganizations().contains(InvitingOrganization{partner, QStringLiteral("pending")}));

    team.removeExternalMember(collaborator);
    // Removal marks Pat busy before it returns.
    ASSERT_EQ(team.busyMemberId(), collaborator.id);
    team.removeExternalMember(collaborator); // one member action at a time: dropped
    waitForStatus(team);
    EXPECT_FALSE(team.statusMessage()->isError) << team.statusMessage()->text.toStdString();
    EXPECT_EQ(team.statusMessage()->text, QStringLiteral("Pat Partner no longer has external access"));
    EXPECT_FALSE(team.busyMemberId());
    // On success Pat leaves the external list.
    EXPECT_FALSE(team.externalMembers().contains(collaborator));

    // Gone already: the server refuses and the list stays as it is.
    const QList<TeamExternalMember> before = team.externalMembers();
    // A second removal is refused by the server, and the list is left as it was.
    team.removeExternalMember(collaborator);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !team.busyMemberId(); }, eventTimeoutMs));
    EXPECT_TRUE(team.statusMessage()->isError);
    EXPECT_EQ(team.externalMembers(), before);

    // Accepting shows a joined message and turns the partner's entry to accepted.
    zelvor::testing::run(team.answerInvitation(partner, true));
    EXPECT_EQ(team.statusMessage()->text, QStringLiteral("You joined ") + partner);
    EXPECT_TRUE(team.invitingOrganizations().contains(InvitingOrganization{partner, QStringLiteral("accepted")}));
    // No invitation from that name exists, so answering it fails.
    zelvor::testing::run(team.answerInvitation(QStringLiteral("Nobody Invited You"), false));
    EXPECT_EQ(team.statusMessage()->text, QStringLiteral("Could not answer that invitation."));
    // Declining after accepting removes the partner from the inviting list.
    zelvor::testing::run(team.answerInvitation(partner, false));
    EXPECT_EQ(team.statusMessage()->text, QStringLiteral("Declined ") + partner);
    EXPECT_TRUE(std::none_of(team.invitingOrganizations().begin(), team.invitingOrganizations().end(),
                             [&](const InvitingOrganization &o) { return o.organizationName == partner; }));
}
