/*
 * Checks that PipelineBoardLanes, which keeps built lanes between calls, stays equal to a fresh
 * PipelineLanes::lanes build after each kind of change, and returns exactly the person ids whose
 * lanes differ. Each case starts from the same seeded Board, builds once with rebuild, applies one
 * edit, then calls update with the task ids it names. A second test calls rebuild repeatedly on
 * the same object and checks which lanes it reports.
 */
#include "viewmodels/pipeline/PipelineBoardLanes.h"

#include <gtest/gtest.h>

#include <functional>

namespace pipeline_board_lanes_test {

// Puts n, in decimal and zero-padded, into the last 12 digits, so idFor(101) ends in 000000000101;
// people use 100 + n, so their ids never clash with task ids 1 to 4.
QUuid idFor(int n)
{
    return QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// The five row lists passed to PipelineLanes. asOf is the cut-off that decides whether a working
// mark still holds.
struct Board {
    QList<TaskItem> tasks;
    QList<TaskPipelineRank> ranks;
    QList<TaskPipelineWorking> working;
    QList<Profile> members;
    Timestamp asOf = Timestamp::fromSeconds(1'000'000);

    PipelineLanes::Rows rows() const { return {tasks, ranks, working, members, asOf}; }
};

Profile person(int n, const char *name)
{
    Profile profile;
    profile.id = idFor(100 + n);
    profile.name = QString::fromUtf8(name);
    profile.status = Profile::Status::active;
    return profile;
}

// Ann ranks tasks 1 and 2 and is working on 1; Bob holds task 3 in his pool; Cy has nothing.
Board seeded()
{
    Board board;
    const Profile ann = person(1, "Ann"), bob = person(2, "Bob"), cy = person(3, "Cy");
    board.members = {ann, bob, cy};
    for (int n = 1; n <= 3; ++n) {
        TaskItem task;
        task.id = idFor(n);
        task.title = QStringLiteral("Task %1").arg(n);
        task.assigneeIds = QList<QUuid>{n < 3 ? ann.id : bob.id};
        board.tasks.append(task);
    }
    board.ranks = {{idFor(1), ann.id, 1024, std::nullopt, std::nullopt},
                   {idFor(2), ann.id, 2048, std::nullopt, std::nullopt}};
    // Ann's mark on task 1 ends 60 seconds after asOf, so moving asOf by 120 seconds runs it out
    // and moving it by 1 second does not.
    board.working = {{idFor(1), ann.id, board.asOf.addSeconds(60), board.asOf}};
    return board;
}

// namedTasks are the task ids passed to update as touched; changedLanes are the person ids update
// must return.
struct Change {
    const char *name;
    std::function<void(Board &)> apply;
    QSet<QUuid> namedTasks;
    QSet<QUuid> changedLanes;
};

// After each change the kept lanes equal a fresh build of every lane, and the people named are
// exactly those whose lanes differ.
TEST(PipelineBoardLanesTest, AChangeBuildsAgainOnlyTheLanesOfItsRows)
{
    const QUuid ann = idFor(101), bob = idFor(102), cy = idFor(103);
    const QLocale locale(QLocale::English);
    const QList<Change> changes{
        {"a ranked task renamed", [](Board &b) { b.tasks[0].title = QStringLiteral("Renamed"); }, {idFor(1)}, {ann}},
        {"a pool task moves to another person",
         [cy](Board &b) { b.tasks[2].assigneeIds = QList<QUuid>{cy}; },
         {idFor(3)},
         {bob, cy}},
        {"a new task for Cy",
         [cy](Board &b) {
             TaskItem task;
             task.id = idFor(4);
             task.title = QStringLiteral("New");
             task.assigneeIds = QList<QUuid>{cy};
             b.tasks.append(task);
         },
         {idFor(4)},
         {cy}},
        {"a task removed", [](Board &b) { b.tasks.removeAt(1); }, {idFor(2)}, {ann}},
        {"a task named that did not change", [](Board &) {}, {idFor(3)}, {}},
        {"a rank moves", [](Board &b) { b.ranks[1].position = 10; }, {}, {ann}},
        {"Bob ranks his pool task",
         [bob](Board &b) {
             b.ranks.append({idFor(3), bob, 1024, std::nullopt, std::nullopt});
         },
         {},
         {bob}},
        {"the working mark runs out", [](Board &b) { b.asOf = b.asOf.addSeconds(120); }, {}, {ann}},
        {"the cut-off moves past no mark", [](Board &b) { b.asOf = b.asOf.addSeconds(1); }, {}, {}},
        {"a member leaves", [](Board &b) { b.members.removeLast(); }, {}, {cy}},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        Board board = seeded();
        PipelineBoardLanes lanes;
        lanes.rebuild(board.rows(), locale);
        change.apply(board);
        // Only tasks are named to update, yet rank, mark and member changes name no task and must
        // still be found, so update has to compare those rows itself. Naming task 3 without
        // changing it must report nothing.
        const QSet<QUuid> changed = lanes.update(board.rows(), change.namedTasks, locale);
        EXPECT_EQ(changed, change.changedLanes);
        // Compares the kept lanes with a full build from the edited rows, so an update that
        // skipped a lane or rebuilt it wrongly fails here.
        EXPECT_EQ(lanes.lanes(), PipelineLanes::lanes(board.rows(), locale));
    }
}

TEST(PipelineBoardLanesTest, ARebuildNamesTheLanesThatDifferAndThoseThatLeft)
{
    const QLocale locale(QLocale::English);
    Board board = seeded();
    PipelineBoardLanes lanes;
    // Starting from no lanes, every member is new, including Cy, who has no cards.
    EXPECT_EQ(lanes.rebuild(board.rows(), locale), (QSet<QUuid>{idFor(101), idFor(102), idFor(103)}));
    // Identical rows report no lane.
    EXPECT_TRUE(lanes.rebuild(board.rows(), locale).isEmpty());
    board.tasks[2].title = QStringLiteral("Renamed");
    board.members.removeFirst();
    // Renaming task 3 changes Bob's pool, and removing Ann reports her departed lane too. Cy is
    // left out because his empty lane is the same.
    EXPECT_EQ(lanes.rebuild(board.rows(), locale), (QSet<QUuid>{idFor(101), idFor(102)}));
    EXPECT_EQ(lanes.lanes(), PipelineLanes::lanes(board.rows(), locale));
}

} // namespace pipeline_board_lanes_test
