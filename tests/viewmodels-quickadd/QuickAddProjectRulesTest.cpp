/*
 * Checks the quick-add rules against hand-built data: where a new task lands in a project, which
 * projects the picker offers under the personal and lane locks, and which viewers may fill lanes.
 * The helpers give every project and task a fresh UUID, so records only match through the ids a
 * test wires together. project defaults its organization to the same "Acme" most tests pass as the
 * viewer's organization.
 */
#include "viewmodels/quickadd/QuickAddProjectRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Defaulting to "Acme" makes a project belong to the viewer's organization in the tests below,
// unless another name such as "Other" or std::nullopt is given.
Project project(const char *name, std::optional<QString> organization = QStringLiteral("Acme"))
{
    Project p;
    p.id = QUuid::createUuid();
    p.name = QString::fromUtf8(name);
    p.organizationName = std::move(organization);
    return p;
}

// A nullopt position models a task that has none; the first table case expects such tasks to be
// ignored.
TaskItem taskIn(const QUuid &projectId, std::optional<double> position)
{
    TaskItem task;
    task.id = QUuid::createUuid();
    task.projectId = projectId;
    task.position = position;
    return task;
}

QStringList names(const QList<Project> &projects)
{
    QStringList out;
    for (const Project &p : projects)
        out.append(p.name);
    return out;
}

// what labels the case in the failure message, positions become tasks of one project, and expected
// is the whole-number position topPosition must return.
struct TopCase {
    const char *what;
    QList<std::optional<double>> positions;
    int expected;
};

class TopPositionTable : public testing::TestWithParam<TopCase> { };

TEST_P(TopPositionTable, PutsTheNewTaskAboveEveryKnownOne)
{
    const TopCase &c = GetParam();
    const QUuid projectId = QUuid::createUuid();
    TaskStoreSnapshot snapshot;
    snapshot.isReady = true;
    QList<TaskItem> active;
    for (const std::optional<double> &position : c.positions)
        active.append(taskIn(projectId, position));
    active.append(taskIn(QUuid::createUuid(), -500.0)); // another project's task never counts
    snapshot.activeTasks = StoreList<TaskItem>::fromList(active);
    // The expected values fit this rule: take the lowest finite position, subtract one, truncate
    // toward zero and clamp to int. For example, {3.7, -2.5} gives -2.5 - 1 = -3.5 and so -3,
    // {4.0} gives 3, and both -1e300 and int's minimum end at int's minimum.
    EXPECT_EQ(QuickAddProjectRules::topPosition(snapshot, projectId), c.expected) << c.what;
}

constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, TopPositionTable,
    testing::Values(TopCase{"truncates toward zero", {3.7, -2.5, std::nullopt}, -3}, TopCase{"no task", {}, 0},
                    TopCase{"non-finite positions are skipped", {inf, -inf, std::nan(""), 4.0}, 3},
                    TopCase{"only non-finite", {std::nan("")}, 0},
                    TopCase{"below the int range clamps", {-1e300}, std::numeric_limits<int>::min()},
                    TopCase{"at the lowest int stays there",
                            {double(std::numeric_limits<int>::min())},
                            std::numeric_limits<int>::min()},
                    TopCase{"above the int range clamps", {1e12}, std::numeric_limits<int>::max()}));

// Until the snapshot is ready its tasks are not read, so the 5.0 task still gives 0. Once it is
// ready, a completed task of the project counts as well: -7.2 - 1 = -8.2 truncates to -8, which is
// below anything the active 5.0 would give.
TEST(QuickAddTopPosition, StoreNotReadyGivesZero)
{
    const QUuid projectId = QUuid::createUuid();
    TaskStoreSnapshot snapshot;
    snapshot.activeTasks = StoreList<TaskItem>::fromList({taskIn(projectId, 5.0)});
    EXPECT_EQ(QuickAddProjectRules::topPosition(snapshot, projectId), 0);
    snapshot.isReady = true;
    snapshot.completedTasksByProject.insert(projectId, StoreList<TaskItem>::fromList({taskIn(projectId, -7.2)}));
    EXPECT_EQ(QuickAddProjectRules::topPosition(snapshot, projectId), -8);
}

// Archived, isPersonal and "__personal__"-named projects drop out, while another organization's
// project stays. "Alpha" before "beta" before "Zed" is not code-point order, where "Zed" would
// come before "beta".
TEST(QuickAddPickerProjects, TeamProjectsInViewerOrderWithoutPersonalOrArchived)
{
    Project archived = project("Archived");
    archived.isArchived = true;
    Project flagged = project("Flagged");
    flagged.isPersonal = true;
    const QList<Project> all{
        project("beta"), project("Zed", QStringLiteral("Other")), archived, flagged, project("__personal__me"),
        project("Alpha")};
    // The fourth argument locks the picker to one project id and the fifth to a lane; both are
    // unset here.
    EXPECT_EQ(names(QuickAddProjectRules::pickerProjects(all, QStringLiteral("Acme"), QUuid::createUuid(), std::nullopt,
                                                         std::nullopt)),
              (QStringList{"Alpha", "beta", "Zed"}));
}

// Under the personal lock the bucket must have the signed-in user as its only member.
// "__personal__them" also lists the user, yet yields nothing, and an archived copy of the user's
// own bucket yields nothing too.
TEST(QuickAddPickerProjects, PersonalLockOffersOnlyTheUsersOwnBucket)
{
    const QUuid me = QUuid::createUuid();
    Project mine = project("__personal__me");
    mine.memberIds = QList<QUuid>{me};
    Project theirs = project("__personal__them");
    theirs.memberIds = QList<QUuid>{QUuid::createUuid(), me};
    Project archived = mine;
    archived.isArchived = true;
    const QList<Project> all{project("Team"), mine, theirs};
    EXPECT_EQ(names(QuickAddProjectRules::pickerProjects(all, QStringLiteral("Acme"), me, mine.id, std::nullopt)),
              QStringList{"__personal__me"});
    EXPECT_TRUE(
        QuickAddProjectRules::pickerProjects(all, QStringLiteral("Acme"), me, theirs.id, std::nullopt).isEmpty());
    EXPECT_TRUE(QuickAddProjectRules::pickerProjects({archived}, QStringLiteral("Acme"), me, archived.id, std::nullopt)
                    .isEmpty());
    // Without a signed-in user the lock cannot be checked: the team projects are offered.
    EXPECT_EQ(
        names(QuickAddProjectRules::pickerProjects(all, QStringLiteral("Acme"), std::nullopt, mine.id, std::nullopt)),
        QStringList{"Team"});
}

// With a lane lock only projects whose organization equals the viewer's exactly remain. "Acme "
// with a trailing space and a blank organization are dropped, and with no viewer organization
// nothing is offered.
TEST(QuickAddPickerProjects, LaneLockKeepsTheViewersOrganisationOnly)
{
    const QUuid lane = QUuid::createUuid();
    const QList<Project> all{project("Own"), project("Blank", QStringLiteral("  ")),
                             project("Other", QStringLiteral("Beta")), project("Spaced", QStringLiteral("Acme "))};
    EXPECT_EQ(names(QuickAddProjectRules::pickerProjects(all, QStringLiteral("Acme"), QUuid::createUuid(), std::nullopt,
                                                         lane)),
              QStringList{"Own"});
    EXPECT_TRUE(
        QuickAddProjectRules::pickerProjects(all, std::nullopt, QUuid::createUuid(), std::nullopt, lane).isEmpty());
}

// Both role pm and status active are needed; a missing role, a missing status or a pending status
// each refuse, as does having no profile at all.
TEST(QuickAddLanes, OnlyAnActiveManagerIsOfferedLanes)
{
    struct Case {
        std::optional<Profile::Role> role;
        std::optional<Profile::Status> status;
        bool offered;
    };
    const QList<Case> cases{{Profile::Role::pm, Profile::Status::active, true},
                            {Profile::Role::pm, std::nullopt, false}, // the rank store would refuse every placement
                            {Profile::Role::pm, Profile::Status::pending, false},
                            {Profile::Role::member, Profile::Status::active, false},
                            {std::nullopt, Profile::Status::active, false}};
    for (const Case &c : cases) {
        Profile viewer;
        viewer.role = c.role;
        viewer.status = c.status;
        EXPECT_EQ(QuickAddProjectRules::mayFillLanes(viewer), c.offered);
    }
    EXPECT_FALSE(QuickAddProjectRules::mayFillLanes(std::nullopt));
}

} // namespace
