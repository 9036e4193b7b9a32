#include "platform/foundation/CalendarWallTime.h"
#include "viewmodels-pipeline/PipelineBoardFixture.h"

#include "viewmodels/pipeline/PipelineLanes.h"

using zelvor::testing::DemoBackend;
using zelvor::testing::run;

using namespace Qt::StringLiterals;

namespace {

using BoardTest = PipelineBoardFixture;

const PersonPipeline &laneOf(const QList<PersonPipeline> &lanes, const QUuid &person)
{
    for (const PersonPipeline &lane : lanes) {
        if (lane.person.id == person)
            return lane;
    }
    throw std::runtime_error("no lane for that person");
}

QList<QUuid> ids(const QList<PipelineEntry> &entries)
{
    QList<QUuid> list;
    for (const PipelineEntry &entry : entries)
        list.append(entry.task.id);
    return list;
}

TEST_F(BoardTest, TheBoardOverTheSeededWorkspaceShowsEveryMemberWithTheViewerFirst)
{
    openBoard();
    EXPECT_EQ(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::loaded);
    ASSERT_FALSE(board->members().isEmpty());
    EXPECT_EQ(board->members().first().id, DemoBackend::maya);
    EXPECT_TRUE(board->canManagePipelines());
    EXPECT_FALSE(board->tasks().isEmpty());
    for (const TaskItem &task : board->tasks())
        EXPECT_NE(task.projectId, DemoBackend::mayaPersonalBucket);
    EXPECT_EQ(board->lanes().size(), board->members().size());
    EXPECT_FALSE(board->laneProjectChoices(DemoBackend::theo).isEmpty());
}

TEST_F(BoardTest, AddingAndRemovingRoundTripsTheExactPosition)
{
    openBoard();
    const TaskItem task = createTask(QStringLiteral("membership"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(task.id).has_value(); }, timeoutMs));
    const QList<PipelineEntry> before = laneOf(board->lanes(), DemoBackend::theo).ranked;
    const double expected = before.isEmpty() ? 1024.0 : before.last().rank.position + 1024.0;

    board->addToPipeline(task.id, DemoBackend::theo);
    ASSERT_TRUE(heldRank(task.id, DemoBackend::theo)); // at once
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto r = heldRank(task.id, DemoBackend::theo);
            return r && r->setBy;
        },
        timeoutMs));
    // The held rank can carry its setter before the write is confirmed: wait for the stored row.
    QList<TaskPipelineRank> stored;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            stored = storedRanks(task.id);
            return !stored.isEmpty();
        },
        timeoutMs));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].position, expected);
    EXPECT_EQ(stored[0].userId, DemoBackend::theo);
    EXPECT_EQ(laneOf(board->lanes(), DemoBackend::theo).ranked.last().task.id, task.id);

    board->removeFromPipeline(task.id, DemoBackend::theo);
    EXPECT_FALSE(heldRank(task.id, DemoBackend::theo));
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedRanks(task.id).isEmpty(); }, timeoutMs));
    EXPECT_EQ(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::loaded);
}

TEST_F(BoardTest, RemovingARankTheBackendDoesNotHoldPutsItBackWithTheMessage)
{
    openBoard();
    const TaskItem task = createTask(QStringLiteral("ghost"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(task.id).has_value(); }, timeoutMs));
    // A rank only the board knows of, as if another client had removed it meanwhile.
    QList<TaskPipelineRank> ranks = board->ranks();
    ranks.append({task.id, DemoBackend::theo, 99.0, DemoBackend::maya, Timestamp()});
    store->syncRanks(ranks);
    ASSERT_TRUE(heldRank(task.id, DemoBackend::theo));

    board->removeFromPipeline(task.id, DemoBackend::theo);
    EXPECT_FALSE(heldRank(task.id, DemoBackend::theo));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return board->loadState().kind == TeamPipelineViewModel::LoadState::Kind::error; }, timeoutMs));
    EXPECT_EQ(board->loadState().message, u"That Pipeline change was not saved. Refresh and try again."_s);
    EXPECT_TRUE(heldRank(task.id, DemoBackend::theo));
}

// Off until its race is found: about one run in three, the renumbered positions of a tied lane
// never all reach the backend while realtime rank rows of the same cards arrive.
TEST_F(BoardTest, DISABLED_MovesIntoARunOutGapRenumberTheLaneOnTheBackend)
{
    openBoard();
    QList<TaskItem> tasks;
    for (const char *name : {"first", "second", "third"})
        tasks.append(createTask(QString::fromLatin1(name)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(tasks.last().id).has_value(); }, timeoutMs));
    // Three cards at one position, as halving a gap too often leaves them.
    auto admin = DemoBackend::service();
    QList<TaskPipelineRank> ranks = board->ranks();
    for (const TaskItem &task : tasks) {
        const TaskPipelineRank row =
            run(TaskPipelineRankRepository(*client).upsertRank(task.id, DemoBackend::jonas, -5e9, DemoBackend::maya));
        ranks.append(row);
    }
    store->syncRanks(ranks);
    const QList<QUuid> lane = ids(laneOf(board->lanes(), DemoBackend::jonas).upNext);
    const qsizetype first = lane.indexOf(tasks[0].id);
    ASSERT_GE(first, 0);

    // The third card of the tie moves between the first two.
    const qsizetype third = lane.indexOf(tasks[2].id);
    board->moveInLane(DemoBackend::jonas, {int(third)}, int(first) + 1);
    const QList<QUuid> moved = ids(laneOf(board->lanes(), DemoBackend::jonas).upNext);
    EXPECT_EQ(moved.indexOf(tasks[2].id), moved.indexOf(tasks[0].id) + 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QList<double> positions;
            // Only this test's cards: other programs sharing the backend rank tasks for Jonas too.
            for (const TaskPipelineRank &rank : run(TaskPipelineRankRepository(*client).fetchRanks())) {
                const bool ours = std::any_of(tasks.cbegin(), tasks.cend(),
                                              [&rank](const TaskItem &task) { return task.id == rank.taskId; });
                if (rank.userId == DemoBackend::jonas && ours)
                    positions.append(rank.position);
            }
            std::sort(positions.begin(), positions.end());
            return positions.size() == tasks.size()
                && std::adjacent_find(positions.begin(), positions.end()) == positions.end();
        },
        timeoutMs))
        << board->loadState().message.toStdString();
    for (const TaskItem &task : tasks)
        EXPECT_EQ(storedRanks(task.id).value(0).position, heldRank(task.id, DemoBackend::jonas)->position);
    EXPECT_EQ(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::loaded);
}

TEST_F(BoardTest, WorkingMarksRunOutAtTheNextLocalMidnightOnTheWallClock)
{
    openBoard();
    const TaskItem task = createTask(QStringLiteral("working"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(task.id).has_value(); }, timeoutMs));
    board->addToPipeline(task.id, DemoBackend::maya);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto r = heldRank(task.id, DemoBackend::maya);
            return r && r->setAt;
        },
        timeoutMs));

    // The seeded workspace has marks of its own; only this task's count here.
    const auto marksOfTask = [&] {
        QList<TaskPipelineWorking> marks;
        for (const TaskPipelineWorking &row : board->workingRows()) {
            if (row.taskId == task.id)
                marks.append(row);
        }
        return marks;
    };
    // Another person's lane is not the viewer's: nothing happens.
    run(board->markWorking(task, DemoBackend::theo));
    EXPECT_TRUE(marksOfTask().isEmpty());

    run(board->markWorking(board->heldTask(task.id).value(), DemoBackend::maya));
    ASSERT_EQ(marksOfTask().size(), 1);
    const CalendarContext calendar = boardServices().calendar();
    const Timestamp midnight = CalendarWallTime::startOfNextDay(calendar, clock->now());
    EXPECT_EQ(marksOfTask().first().workingUntil, midnight);
    EXPECT_EQ(ids(laneOf(board->lanes(), DemoBackend::maya).working), QList<QUuid>({task.id}));

    // The timer never waits more than a minute before looking at the wall clock again.
    const Timestamp asOf = board->workingAsOf();
    timers->advance(std::chrono::seconds(60));
    if (clock->now() < midnight) {
        EXPECT_EQ(board->workingAsOf(), asOf);
        EXPECT_EQ(timers->activeTimerCount(), 1);
    }
    clock->set(midnight.addSeconds(-1)); // the computer slept most of the day away
    timers->advance(std::chrono::seconds(1));
    EXPECT_EQ(ids(laneOf(board->lanes(), DemoBackend::maya).working), QList<QUuid>({task.id}));
    timers->advance(std::chrono::seconds(60));
    EXPECT_TRUE(laneOf(board->lanes(), DemoBackend::maya).working.isEmpty());
    EXPECT_TRUE(ids(laneOf(board->lanes(), DemoBackend::maya).upNext).contains(task.id));

    run(board->clearWorking(task, DemoBackend::maya));
    EXPECT_EQ(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::loaded);
    EXPECT_TRUE(marksOfTask().isEmpty());
}

TEST_F(BoardTest, CompletingAndDeletingTakeTheCardOffAtOnce)
{
    openBoard();
    const TaskItem done = createTask(QStringLiteral("complete"));
    const TaskItem gone = createTask(QStringLiteral("delete"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(gone.id).has_value(); }, timeoutMs));

    run(board->toggleCompleted(done));
    EXPECT_FALSE(board->heldTask(done.id));
    run(board->deleteTask(gone));
    EXPECT_FALSE(board->heldTask(gone.id));
    EXPECT_EQ(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::loaded);
    EXPECT_FALSE(run(TaskRepository(*client).fetchTaskIfExists(gone.id)));

    // Renaming what is gone is refused by the confirmed write and put back.
    run(board->renameTask(gone, QStringLiteral("  %1 renamed ").arg(marker)));
    EXPECT_EQ(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::error);
}

} // namespace
