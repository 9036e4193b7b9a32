/*
 * Pins the membership rules: which projects count as team projects, which profiles are active
 * managers, how a manager is matched to a project by exact organisation, and how a project's
 * member list is built from listed ids plus managers. It also covers which ids count as known
 * managers, how fetched manager profiles are folded into a cached map, and who may be assigned to
 * a project. Rows come from the DomainRows builders, so each case varies only the fields it names.
 */
#include "services/domain/MembershipRules.h"
#include "services/domain/ProjectAssignment.h"

#include "DomainRows.h"

#include <gtest/gtest.h>

namespace {

using Role = Profile::Role;
using Status = Profile::Status;

TEST(TeamProject, PersonalFlagOrReservedPrefixMakesAProjectPersonal)
{
    EXPECT_TRUE(isTeamProject(projectRow("Launch")));
    EXPECT_TRUE(isTeamProject(projectRow("Launch", std::nullopt, std::nullopt, false)));
    EXPECT_FALSE(isTeamProject(projectRow("Launch", std::nullopt, std::nullopt, true)));
    // An explicit false flag does not override the reserved prefix, but only an exact lower-case
    // "__personal__" at the very start counts; upper case or a leading space keeps the project a
    // team project.
    EXPECT_FALSE(isTeamProject(projectRow("__personal__dana", std::nullopt, std::nullopt, false)));
    EXPECT_TRUE(isTeamProject(projectRow("__PERSONAL__dana")));
    EXPECT_TRUE(isTeamProject(projectRow(" __personal__dana")));
}

struct ManagerCase {
    const char *what;
    std::optional<Role> role;
    std::optional<Status> status;
    std::optional<QString> organization;
    bool manager;
};

class ActiveManagerTest : public ::testing::TestWithParam<ManagerCase> { };

TEST_P(ActiveManagerTest, NeedsActivePmOfANamedOrganisation)
{
    const ManagerCase &c = GetParam();
    // An active manager needs role pm, status active and non-blank organisation text; any missing
    // or other value fails, as the cases below show one field at a time.
    EXPECT_EQ(isActiveManager(profileRow(QStringLiteral("P"), c.role, c.status, c.organization)), c.manager) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ActiveManagerTest,
    ::testing::Values(ManagerCase{"active pm", Role::pm, Status::active, QStringLiteral("Acme"), true},
                      ManagerCase{"member", Role::member, Status::active, QStringLiteral("Acme"), false},
                      ManagerCase{"pending", Role::pm, Status::pending, QStringLiteral("Acme"), false},
                      ManagerCase{"no status", Role::pm, std::nullopt, QStringLiteral("Acme"), false},
                      ManagerCase{"no role", std::nullopt, Status::active, QStringLiteral("Acme"), false},
                      ManagerCase{"blank organisation", Role::pm, Status::active, QStringLiteral("   "), false},
                      ManagerCase{"no organisation", Role::pm, Status::active, std::nullopt, false}));

TEST(ActiveManager, NoProfileIsNoManager)
{
    EXPECT_FALSE(isActiveManager(std::nullopt));
}

TEST(ProfileManagesProject, OrganisationsMustMatchExactly)
{
    const Project acme = projectRow("Launch");
    EXPECT_TRUE(profileManagesProject(activePm("P", "Acme"), acme));
    // Organisations are compared without trimming or case folding, so "acme" and "Acme " fail; two
    // blank organisations do not match, and neither does a project without one.
    EXPECT_FALSE(profileManagesProject(activePm("P", "acme"), acme));
    EXPECT_FALSE(profileManagesProject(activePm("P", "Acme "), acme));
    EXPECT_FALSE(profileManagesProject(activePm("P", "Acme"), projectRow("__personal__x")));
    EXPECT_FALSE(profileManagesProject(activePm("P", " "), projectRow("Launch", QStringLiteral(" "))));
    EXPECT_FALSE(profileManagesProject(activePm("P", "Acme"), projectRow("Launch", std::nullopt)));

    // currentUserManagesProject takes the project first and fails when there is no profile.
    EXPECT_TRUE(currentUserManagesProject(acme, activePm("P", "Acme")));
    EXPECT_FALSE(currentUserManagesProject(acme, std::nullopt));
    EXPECT_FALSE(currentUserManagesProject(acme, activePm("P", "Globex")));
}

TEST(ProjectMemberProfiles, ListedMembersFirstThenUnlistedManagersInOrder)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    const Profile profileA =
        profileRow(QStringLiteral("Avery"), Role::member, Status::active, QStringLiteral("Acme"), a);
    const Profile managerC = activePm("Casey");
    const Profile managerB = activePm("Blake", "Acme", b); // listed, but the map has no profile for B
    // a is listed twice but must yield a single profile.
    const Project project = projectRow("Launch", QStringLiteral("Acme"), QList<QUuid>{a, b, a});

    // The result has two entries: A from the map, once despite the duplicate, then Casey, an
    // unlisted active pm of Acme. Blake is listed but absent from the map, so he is dropped and
    // not re-added from the manager list.
    const QList<Profile> members = projectMemberProfiles(project, {{a, profileA}}, {managerC, managerB});
    ASSERT_EQ(members.size(), 2);
    EXPECT_EQ(members[0].id, a);
    EXPECT_EQ(members[1].id, managerC.id);
}

TEST(ProjectMemberProfiles, PersonalProjectsHaveOnlyTheirListedMembers)
{
    const Profile owner = profileRow(QStringLiteral("Owner"));
    const Project bucket = projectRow("__personal__owner", QStringLiteral("Acme"), QList<QUuid>{owner.id});
    // Casey would qualify as a manager, but a personal project adds none.
    const QList<Profile> members = projectMemberProfiles(bucket, {{owner.id, owner}}, {activePm("Casey")});
    EXPECT_EQ(members, QList<Profile>{owner});
}

TEST(ProjectMemberProfiles, ManagersSortByNameThenEmailThenId)
{
    QUuid low("{00000000-0000-0000-0000-00000000000a}");
    QUuid high("{00000000-0000-0000-0000-00000000000b}");
    Profile zed = activePm("zed");
    // A case-sensitive comparison would put AL first, so the expected order shows names compare
    // ignoring case and the lower id breaks the tie.
    Profile upperAl = activePm("AL", "Acme", high);
    Profile lowerAl = activePm("al", "Acme", low);
    Profile mailOnly = activePm("x");
    mailOnly.name.reset();
    mailOnly.email = QStringLiteral("bo@example.com");
    Profile anonymous = activePm("x");
    anonymous.name.reset();
    Profile emptyName = activePm("");
    // An empty name is still the key, so this email is not used and the profile sorts with the
    // nameless, mailless one.
    emptyName.email = QStringLiteral("aaa@example.com");

    const Project project = projectRow("Launch");
    const QList<Profile> members =
        projectMemberProfiles(project, {}, {zed, upperAl, mailOnly, lowerAl, anonymous, emptyName});
    QList<QUuid> order;
    for (const Profile &p : members)
        order.append(p.id);
    // The empty name and the nameless, mailless profile both sort as the empty text, by id.
    QList<QUuid> emptyKeys{anonymous.id, emptyName.id};
    // The id tie-break is reproduced by comparing upper-cased brace strings, which predicts which
    // of the two empty-keyed profiles comes first.
    std::sort(emptyKeys.begin(), emptyKeys.end(),
              [](const QUuid &x, const QUuid &y) { return x.toString().toUpper() < y.toString().toUpper(); });
    EXPECT_EQ(order, (QList<QUuid>{emptyKeys[0], emptyKeys[1], lowerAl.id, upperAl.id, mailOnly.id, zed.id}));
}

TEST(KnownManagerIds, ActivePmsAnywhereAndMembersWhoManageTheirProjects)
{
    const Profile orgPm = activePm("Org");
    const Profile listPm = activePm("List", "Globex"); // organisation plays no part in this step
    const Profile pendingPm = profileRow(QStringLiteral("Pending"), Role::pm, Status::pending, QStringLiteral("Acme"));
    const Profile memberPm = activePm("Member");
    const Profile otherOrgPm = activePm("Other", "Globex");
    const Project project = projectRow("Launch", QStringLiteral("Acme"), QList<QUuid>{memberPm.id, otherOrgPm.id});

    // orgPm counts as an active pm of the first list and pendingPm does not; listPm counts from
    // the second list whatever its organisation; memberPm is listed in an Acme project and manages
    // it, while otherOrgPm is listed but belongs to Globex, so it is left out.
    const QSet<QUuid> ids = knownManagerIds({orgPm, pendingPm}, {listPm},
                                            {{memberPm.id, memberPm}, {otherOrgPm.id, otherOrgPm}}, {project});
    EXPECT_EQ(ids, (QSet<QUuid>{orgPm.id, listPm.id, memberPm.id}));
}

TEST(MergeProjectManagerProfiles, FoldsFetchedTargetsAndPrunesOnlyWhenAsked)
{
    const Profile keep = activePm("Keep");
    const Profile gone = activePm("Gone");
    const Profile stays = activePm("Stays");
    const Profile notTarget = activePm("NotTarget");
    const Profile refreshed = [&] {
        Profile p = keep;
        p.name = QStringLiteral("Keep v2");
        return p;
    }();
    const QHash<QUuid, Profile> map{{keep.id, keep}, {gone.id, gone}, {stays.id, stays}, {notTarget.id, notTarget}};
    const QSet<QUuid> known{keep.id, gone.id, stays.id, notTarget.id};
    const QSet<QUuid> teamMembers{keep.id, gone.id, stays.id};

    // With no fetch result (nullopt) the map comes back unchanged, even when pruning is asked for.
    EXPECT_EQ(mergeProjectManagerProfiles(map, known, teamMembers, std::nullopt, {}, true), map);

    const QHash<QUuid, Profile> pruned =
        mergeProjectManagerProfiles(map, known, teamMembers, QList<Profile>{refreshed, notTarget}, {stays}, true);
    EXPECT_EQ(pruned.value(keep.id).name, QStringLiteral("Keep v2"));
    EXPECT_FALSE(pruned.contains(gone.id));
    EXPECT_TRUE(pruned.contains(stays.id));
    EXPECT_TRUE(pruned.contains(notTarget.id));

    const QHash<QUuid, Profile> emptyFetch =
        mergeProjectManagerProfiles(map, known, teamMembers, QList<Profile>{}, {stays}, true);
    EXPECT_EQ(emptyFetch.keys().size(), 2);
    EXPECT_TRUE(emptyFetch.contains(stays.id) && emptyFetch.contains(notTarget.id));

    const QHash<QUuid, Profile> kept =
        mergeProjectManagerProfiles(map, known, teamMembers, QList<Profile>{}, {}, false);
    EXPECT_EQ(kept, map);
}

TEST(ProjectAllowsAssignment, MembersAlwaysAndAnyoneInTheOwnOrganisationsTeamProjects)
{
    const QUuid member = QUuid::createUuid(), stranger = QUuid::createUuid();
    const std::optional<Profile> me = activePm("Me");
    const Project personal = projectRow("__personal__me", QStringLiteral("Acme"), QList<QUuid>{member});
    const Project team = projectRow("Launch", QStringLiteral("Acme"), QList<QUuid>{member});
    const Project noOrg = projectRow("Loose", std::nullopt, QList<QUuid>{member});
    const Project other = projectRow("Shared", QStringLiteral("Globex"));

    // A personal project admits only its listed members. An Acme team project admits a stranger
    // when the caller is in Acme, and not without a profile. A project without an organisation
    // falls back to its member list. Another organisation's project admits no stranger.
    EXPECT_TRUE(projectAllowsAssignment(personal, member, me));
    EXPECT_FALSE(projectAllowsAssignment(personal, stranger, me));
    EXPECT_TRUE(projectAllowsAssignment(team, stranger, me));
    EXPECT_FALSE(projectAllowsAssignment(team, stranger, std::nullopt));
    EXPECT_TRUE(projectAllowsAssignment(noOrg, member, me));
    EXPECT_FALSE(projectAllowsAssignment(noOrg, stranger, me));
    EXPECT_FALSE(projectAllowsAssignment(other, stranger, me));
}

} // namespace
