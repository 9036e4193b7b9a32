/*
 * Checks the lane building in PipelineLanes on small hand-made rows. LanesTest builds lanes for
 * Ann and Bob from tasks, ranks and working marks as of one fixed instant. Tests then inspect each
 * lane's ranked, working, up-next and pool lists, the card place lookup, and the ordering and
 * filtering of members.
 */
#include "viewmodels/pipeline/PipelineLanes.h"

#include <gtest/gtest.h>

namespace {

QUuid idFor(int n)
{
    return QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// A nullopt status is allowed, to check that only an expired status drops a member.
Profile person(int n, std::optional<QString> name, std::optional<Profile::Status> status = Profile::Status::active)
{
    Profile profile;
    profile.id = idFor(100 + n);
    profile.name = std::move(name);
    profile.status = status;
    return profile;
}

TaskItem task(int n, QString title, QList<QUuid> assignees = {}, std::optional<Timestamp> due = {}, bool done = false)
{
    TaskItem row;
    row.id = idFor(n);
    row.title = std::move(title);
    row.assigneeIds = assignees;
    row.dueDate = due;
    if (done)
        row.isCompleted = true;
    return row;
}

TaskPipelineRank rank(int taskN, const Profile &who, double position)
{
    return {idFor(taskN), who.id, position, std::nullopt, std::nullopt};
}

// Reads the task number back from the id text: "{…-000000000001}" has "01}" as its last three
// characters, so left(2) gives "01", which is 1. This only works for numbers below 100.
QList<int> taskNumbers(const QList<PipelineEntry> &entries)
{
    QList<int> numbers;
    for (const PipelineEntry &entry : entries)
        numbers.append(entry.task.id.toString().right(3).left(2).toInt());
    return numbers;
}

QList<QString> titles(const QList<TaskItem> &tasks)
{
    QList<QString> list;
    for (const TaskItem &task : tasks)
        list.append(task.title);
    return list;
}

struct LanesTest : ::testing::Test {
    Profile ann = person(1, QStringLiteral("Ann"));
    Profile bob = person(2, QStringLiteral("Bob"));
    QLocale locale{QLocale::English};
    Timestamp asOf = Timestamp::fromSeconds(1'000'000);

    QList<PersonPipeline> build(const QList<TaskItem> &tasks, const QList<TaskPipelineRank> &ranks,
                                const QList<TaskPipelineWorking> &working = {})
    {
        const QList<Profile> members{ann, bob};
        return PipelineLanes::lanes({tasks, ranks, working, members, asOf}, locale);
    }
};

TEST_F(LanesTest, RankedCardsSplitIntoWorkingAndUpNextInRankOrder)
{
    const QList<TaskItem> tasks{task(1, "One"), task(2, "Two"), task(3, "Three"), task(4, "Done", {}, {}, true)};
    // Tasks 2 and 3 tie at 2048: the smaller id text first. A row of a missing or completed task
    // gives nothing; a mark that ends exactly at workingAsOf is over.
    const auto lanes = build(tasks,
                             {rank(3, ann, 2048), rank(2, ann, 2048), rank(1, ann, 1024), rank(9, ann, 10),
                              rank(4, ann, 5), rank(1, bob, 1024)},
                             {{idFor(1), ann.id, asOf.addMicros(1000), asOf},
                              {idFor(2), ann.id, asOf, asOf},
                              {idFor(1), bob.id, asOf, asOf}});
    ASSERT_EQ(lanes.size(), 2);
    EXPECT_EQ(taskNumbers(lanes[0].ranked), QList<int>({1, 2, 3}));
    EXPECT_EQ(taskNumbers(lanes[0].working), QList<int>({1}));
    EXPECT_EQ(taskNumbers(lanes[0].upNext), QList<int>({2, 3}));
    EXPECT_EQ(taskNumbers(lanes[1].upNext), QList<int>({1}));

    // Returns one pair for each lane ranking the task, holding the lane's person and the card's
    // 1-based place.
    const auto places = PipelineLanes::placements(lanes, idFor(1));
    ASSERT_EQ(places.size(), 2);
    EXPECT_EQ(places[0].first.id, ann.id);
    EXPECT_EQ(places[0].second, 1); // working cards count for the place
    // Task 9's rank row was dropped for want of a task, so no lane places it.
    EXPECT_TRUE(PipelineLanes::placements(lanes, idFor(9)).isEmpty());
}

TEST_F(LanesTest, PoolsHoldAssignedUnrankedTasksByDueDateThenTitle)
{
    const Timestamp early = Timestamp::fromSeconds(10);
    const Timestamp late = Timestamp::fromSeconds(20);
    const QList<TaskItem> tasks{task(1, "zeta", {ann.id}),           task(2, "Alpha", {ann.id}),
                                task(3, "late", {ann.id}, late),     task(4, "b early", {ann.id}, early),
                                task(5, "a early", {ann.id}, early), task(6, "ALPHA", {ann.id}),
                                task(7, "ranked", {ann.id, bob.id}), task(8, "nobody")};
    // Task 7 is ranked only by Ann, so it leaves her pool but stays in Bob's. Task 8 has no
    // assignee and appears in no pool.
    const auto lanes = build(tasks, {rank(7, ann, 1)});
    // Dated tasks come first, earlier date ahead, with titles breaking the tie. "Alpha" ahead of
    // "ALPHA" shows titles are not compared by raw character codes.
    EXPECT_EQ(titles(lanes[0].pool), QList<QString>({"a early", "b early", "late", "Alpha", "ALPHA", "zeta"}));
    EXPECT_EQ(titles(lanes[1].pool), QList<QString>({"ranked"}));
}

TEST_F(LanesTest, NoMembersNoLanesAndAnIdleMemberStillHasALane)
{
    const QList<Profile> nobody;
    EXPECT_TRUE(PipelineLanes::lanes({{}, {}, {}, nobody, asOf}, locale).isEmpty());
    const auto lanes = build({}, {});
    // With no tasks, Bob still gets a lane holding his profile and four empty lists.
    EXPECT_EQ(lanes[1], (PersonPipeline{bob, {}, {}, {}, {}}));
}

TEST_F(LanesTest, MembersPutTheViewerFirstThenNamesAndDropExpiredPeople)
{
    const Profile zed = person(3, QStringLiteral("Zed"));
    const Profile gone = person(4, QStringLiteral("Gone"), Profile::Status::expired);
    const Profile unnamed = person(5, std::nullopt, std::nullopt);
    const Profile otherBob = person(6, QStringLiteral("bob"));
    const auto members = PipelineLanes::orderedMembers({bob, gone, zed, otherBob, unnamed, ann}, zed.id, locale);
    QList<QUuid> ids;
    for (const Profile &member : members)
        ids.append(member.id);
    // The viewer Zed comes first, and the unnamed member comes straight after. The expired member
    // is gone, but a missing status does not drop the unnamed one.
    EXPECT_EQ(ids, QList<QUuid>({zed.id, unnamed.id, ann.id, bob.id, otherBob.id}));
}

} // namespace
