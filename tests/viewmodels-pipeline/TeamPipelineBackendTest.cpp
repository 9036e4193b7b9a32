#include "viewmodels-pipeline/PipelineBoardFixture.h"

#include "services/domain/RelativeTimeFormatter.h"
#include "services/domain/TaskDuplicationError.h"
#include "viewmodels/pipeline/PipelineLanes.h"

#include <QtTest/QSignalSpy>

using zelvor::testing::DemoBackend;
using zelvor::testing::run;

using namespace Qt::StringLiterals;

namespace {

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

class BoardTest : public PipelineBoardFixture {
protected:
    // Three new cards tied at one position in Jonas's lane, as halving a gap too often leaves
    // them, after the seeded cards (whose positions the renumbering then leaves as they are).
    // The last tied card in the lane's order moves between the first two, where no position lies
    // strictly between its neighbours, so the lane is spaced out again. Answers the order the
    // lane must end in.
    QList<QUuid> moveIntoARunOutGap(const QList<TaskItem> &tasks)
    {
        QList<TaskPipelineRank> ranks = board->ranks();
        for (const TaskItem &task : tasks)
            ranks.append(run(
                TaskPipelineRankRepository(*client).upsertRank(task.id, DemoBackend::jonas, 5e9, DemoBackend::maya)));
        store->syncRanks(ranks);
        QList<QUuid> tied;
        const QList<QUuid> lane = ids(laneOf(board->lanes(), DemoBackend::jonas).upNext);
        for (const QUuid &id : lane) {
            if (isAmong(tasks, id))
                tied.append(id);
        }
        EXPECT_EQ(tied.size(), tasks.size());
        if (tied.size() != 3)
            return {};
        board->moveInLane(DemoBackend::jonas, {int(lane.indexOf(tied[2]))}, int(lane.indexOf(tied[0])) + 1);
        return {tied[0], tied[2], tied[1]};
    }

    // The order of `tasks` in Jonas's lane as the backend holds it; empty while two share a
    // position. Other programs sharing the backend rank tasks for Jonas too: only these count.
    QList<QUuid> storedOrderOf(const QList<TaskItem> &tasks)
    {
        QList<TaskPipelineRank> ours;
        for (const TaskPipelineRank &rank : run(TaskPipelineRankRepository(*client).fetchRanks())) {
            if (rank.userId == DemoBackend::jonas && isAmong(tasks, rank.taskId))
                ours.append(rank);
        }
        std::sort(ours.begin(), ours.end(), [](const auto &a, const auto &b) { return a.position < b.position; });
        QList<QUuid> order;
        for (qsizetype i = 0; i < ours.size(); ++i) {
            if (i > 0 && ours[i].position == ours[i - 1].position)
                return {};
            order.append(ours[i].taskId);
        }
        return order;
    }

    bool storeHoldsRank(const QUuid &taskId, const QUuid &userId) const
    {
        const QList<TaskPipelineRank> ranks = store->snapshotForOwner(DemoBackend::maya).pipelineRanks.toList();
        return std::any_of(ranks.cbegin(), ranks.cend(), [&](const TaskPipelineRank &rank) {
            return rank.taskId == taskId && rank.userId == userId;
        });
    }

    static bool isAmong(const QList<TaskItem> &tasks, const QUuid &id)
    {
        return std::any_of(tasks.cbegin(), tasks.cend(), [&id](const TaskItem &task) { return task.id == id; });
    }
};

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
    EXPECT_EQ(board->laneRows()->lanes(), board->lanes());
    EXPECT_FALSE(board->laneProjectChoices(DemoBackend::theo).isEmpty());
}

// The cards' task panels format their relative times with the formatter the board was given,
// not one of their own each.
TEST_F(BoardTest, TheCardsTaskPanelsShareTheGivenRelativeTimeFormatter)
{
    zelvor::testing::run(store->refreshWorkspace(DemoBackend::maya, true));
    TeamPipelineServices services = boardServices();
    const auto formatter =
        std::make_shared<const RelativeTimeFormatter>(QLocale(QLocale::English), QTimeZone("Europe/Berlin"));
    services.relativeTime = formatter;
    board = makeTeamPipelineViewModel(*store, DemoBackend::maya, std::move(services));
    EXPECT_EQ(board->environment().relativeTimeFormatter(), formatter);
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

TEST_F(BoardTest, MovesIntoARunOutGapRenumberTheLaneOnTheBackend)
{
    openBoard();
    QList<TaskItem> tasks;
    for (const char *name : {"first", "second", "third"})
        tasks.append(createTask(QString::fromLatin1(name)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(tasks.last().id).has_value(); }, timeoutMs));

    const QList<QUuid> expected = moveIntoARunOutGap(tasks);
    ASSERT_FALSE(expected.isEmpty());
    const QList<QUuid> moved = ids(laneOf(board->lanes(), DemoBackend::jonas).upNext);
    EXPECT_EQ(moved.indexOf(expected[1]), moved.indexOf(expected[0]) + 1);
    EXPECT_EQ(moved.indexOf(expected[2]), moved.indexOf(expected[0]) + 2);

    // The backend holds the lane's new order: the cards evenly spaced, in the order shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedOrderOf(tasks) == expected; }, timeoutMs))
        << board->loadState().message.toStdString();
    // Realtime refetches may show an earlier stage for a moment; the board settles on the stored rows.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(tasks.cbegin(), tasks.cend(), [&](const TaskItem &task) {
                const auto held = heldRank(task.id, DemoBackend::jonas);
                return held && storedRanks(task.id).value(0).position == held->position;
            });
        },
        timeoutMs));
    EXPECT_EQ(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::loaded);
}

// A lane write holds the board until it ends: the page may close at once and still every card
// of a renumbered lane is written, and a refused write is still put back in the store.
TEST_F(BoardTest, ClosingTheBoardMidWriteFinishesTheRenumberingAndTheRollback)
{
    openBoard();
    QList<TaskItem> tasks;
    for (const char *name : {"first", "second", "third"})
        tasks.append(createTask(QString::fromLatin1(name)));
    const TaskItem ghost = createTask(QStringLiteral("ghost"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(ghost.id).has_value(); }, timeoutMs));
    // A rank only the board knows of, as if another client had removed it meanwhile.
    QList<TaskPipelineRank> ranks = board->ranks();
    ranks.append({ghost.id, DemoBackend::theo, 99.0, DemoBackend::maya, Timestamp()});
    store->syncRanks(ranks);

    const QList<QUuid> expected = moveIntoARunOutGap(tasks);
    ASSERT_FALSE(expected.isEmpty());
    board->removeFromPipeline(ghost.id, DemoBackend::theo);
    ASSERT_FALSE(storeHoldsRank(ghost.id, DemoBackend::theo));
    closeBoard();

    EXPECT_EQ(storedOrderOf(tasks), expected);
    EXPECT_TRUE(storeHoldsRank(ghost.id, DemoBackend::theo));
}

// The board's completion and deletion run to their end after the page closed: the repeating
// task's next occurrence is announced and the deleted task is gone.
TEST_F(BoardTest, ClosingTheBoardMidCompletionAndDeletionFinishesBoth)
{
    openBoard();
    const TaskItem repeating =
        createTask(QStringLiteral("repeating"), clock->now().addSeconds(86'400), TaskRecurrenceFrequency::weekly);
    const TaskItem gone = createTask(QStringLiteral("gone"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(gone.id).has_value(); }, timeoutMs));

    QCoro::Task<> completion = board->toggleCompleted(repeating);
    QCoro::Task<> deletion = board->deleteTask(gone);
    board.reset();
    run(std::move(completion));
    run(std::move(deletion));

    const auto admin = DemoBackend::service();
    TaskRepository tasks(*admin);
    EXPECT_TRUE(run(tasks.fetchTaskIfExists(repeating.id)).value().isCompleted.value_or(false));
    EXPECT_FALSE(run(tasks.fetchTaskIfExists(gone.id)));
    auto next = admin->from(QStringLiteral("tasks"));
    next.select(QStringLiteral("id")).eq(QStringLiteral("recurrence_source_task_id"), repeating.id);
    const Json rows = run(admin->rest().execute(next)).body.toJson();
    ASSERT_EQ(rows.size(), 1u);
    auto notices = admin->from(QStringLiteral("notifications"));
    notices.select()
        .eq(QStringLiteral("user_id"), DemoBackend::theo)
        .eq(QStringLiteral("task_id"), QString::fromStdString(rows[0].at("id").get<std::string>()));
    EXPECT_EQ(run(admin->rest().execute(notices)).body.toJson().size(), 1u);
}

TEST_F(BoardTest, WorkingMarksRunOutAtTheNextLocalMidnightOnTheWallClock)
{
    // Noon of the board zone's next real clock change, so the day is 23 or 25 hours long and a
    // mark that ran a fixed 24 hours from midnight would end an hour off. The change lies ahead,
    // so the stored mark still ends after the moment the backend writes it.
    const QTimeZone berlin("Europe/Berlin");
    const QDate changeDay = berlin.nextTransition(QDateTime::currentDateTimeUtc()).atUtc.toTimeZone(berlin).date();
    const QDateTime dayStart(changeDay, QTime(0, 0), berlin);
    const QDateTime nextDayStart(changeDay.addDays(1), QTime(0, 0), berlin);
    ASSERT_NE(dayStart.secsTo(nextDayStart), 24 * 3600) << qPrintable(changeDay.toString(Qt::ISODate));
    clock->set(*Timestamp::fromQDateTime(QDateTime(changeDay, QTime(12, 0), berlin)));
    const Timestamp midnight = *Timestamp::fromQDateTime(nextDayStart);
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
    EXPECT_EQ(marksOfTask().first().workingUntil, midnight);
    EXPECT_EQ(ids(laneOf(board->lanes(), DemoBackend::maya).working), QList<QUuid>({task.id}));

    // The timer never waits more than a minute before looking at the wall clock again.
    const Timestamp asOf = board->workingAsOf();
    timers->advance(std::chrono::seconds(60));
    EXPECT_EQ(board->workingAsOf(), asOf);
    EXPECT_EQ(timers->activeTimerCount(), 1);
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

TEST_F(BoardTest, MarksStayOnlyForRankedPairsOfHeldTasksWhileRanksStayAsGiven)
{
    openBoard();
    const TaskItem task = createTask(QStringLiteral("marks"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(task.id).has_value(); }, timeoutMs));
    const QUuid unheld = QUuid::createUuid();
    const Timestamp until = clock->now().addSeconds(3600);
    const auto hasMark = [&](const QUuid &taskId) {
        return std::any_of(board->workingRows().cbegin(), board->workingRows().cend(),
                           [&](const TaskPipelineWorking &row) { return row.taskId == taskId; });
    };

    // A rank of a task the board does not hold stays among the ranks but in no lane.
    QList<TaskPipelineRank> ranks = board->ranks();
    ranks.append({unheld, DemoBackend::theo, 7.0, DemoBackend::maya, Timestamp()});
    store->syncRanks(ranks);
    EXPECT_TRUE(heldRank(unheld, DemoBackend::theo));
    EXPECT_FALSE(ids(laneOf(board->lanes(), DemoBackend::theo).ranked).contains(unheld));

    // Marks of a pair nobody ranks, or of a task not held, are dropped.
    QList<TaskPipelineWorking> marks = board->workingRows();
    marks.append({task.id, DemoBackend::theo, until, clock->now()});
    marks.append({unheld, DemoBackend::theo, until, clock->now()});
    store->syncWorking(marks);
    EXPECT_FALSE(hasMark(task.id));
    EXPECT_FALSE(hasMark(unheld));

    // Once the pair is ranked, its mark is kept and the card shows as worked on.
    ranks.append({task.id, DemoBackend::theo, 9e9, DemoBackend::maya, Timestamp()});
    store->syncRanks(ranks);
    store->syncWorking(marks);
    EXPECT_TRUE(hasMark(task.id));
    EXPECT_FALSE(hasMark(unheld));
    EXPECT_TRUE(ids(laneOf(board->lanes(), DemoBackend::theo).working).contains(task.id));
}

TEST_F(BoardTest, CardEditsShowAtOnceAndARefusedOneIsPutBack)
{
    openBoard();
    const TaskItem created = createTask(QStringLiteral("edits"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(created.id).has_value(); }, timeoutMs));
    const auto held = [&] { return board->heldTask(created.id).value(); };
    const auto stored = [&] { return run(TaskRepository(*client).fetchTaskIfExists(created.id)).value(); };

    // Blank text writes nothing.
    run(board->addSubtask(held(), QStringLiteral(" \n ")));
    run(board->addNote(held(), QStringLiteral("\t")));
    run(board->addLink(held(), QStringLiteral("  "), QString()));
    EXPECT_EQ(held().subtasks, created.subtasks);
    EXPECT_EQ(held().notes, created.notes);
    EXPECT_EQ(held().description, created.description);

    run(board->addSubtask(held(), QStringLiteral("Outline")));
    run(board->addNote(held(), QStringLiteral("  Ask Theo first  ")));
    run(board->addLink(held(), QStringLiteral("example.com/brief"), QStringLiteral("  ")));
    run(board->togglePriority(held()));
    EXPECT_TRUE(held().subtasks.value_or(QString()).contains(QStringLiteral("Outline")));
    EXPECT_EQ(held().notes, QStringLiteral("Ask Theo first"));
    EXPECT_TRUE(held().description.value_or(QString()).contains(QStringLiteral("https://example.com/brief")));
    EXPECT_EQ(held().isPriority, true);
    const TaskItem afterEdits = stored();
    EXPECT_EQ(afterEdits.subtasks, held().subtasks);
    EXPECT_EQ(afterEdits.notes, held().notes);
    EXPECT_EQ(afterEdits.description, held().description);
    EXPECT_EQ(afterEdits.isPriority, true);

    // Taking the date away takes the repeat with it.
    const Timestamp due = clock->now().addSeconds(2 * 86400);
    run(board->setDueDate(held(), due, TaskRecurrenceFrequency::weekly));
    EXPECT_EQ(stored().recurrenceFrequency, TaskRecurrenceFrequency::weekly);
    run(board->setDueDate(held(), std::nullopt, TaskRecurrenceFrequency::weekly));
    EXPECT_FALSE(held().dueDate);
    EXPECT_FALSE(held().recurrenceFrequency);
    EXPECT_FALSE(stored().dueDate);
    EXPECT_FALSE(stored().recurrenceFrequency);
    EXPECT_EQ(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::loaded);

    // A write the backend does not confirm (the task went meanwhile) puts the card back.
    const TaskItem before = held();
    run(DemoBackend::service()->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("id"), created.id).execute());
    run(board->togglePriority(before));
    EXPECT_EQ(board->heldTask(created.id), before);
    EXPECT_EQ(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::error);
}

// A sign-out closes the client under the board's writes: each is cancelled, the card is put back
// and the board shows no error for it.
TEST_F(BoardTest, WritesCancelledBySignOutPutTheCardBackAndShowNothing)
{
    openBoard();
    const TaskItem created = createTask(QStringLiteral("cancelled"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(created.id).has_value(); }, timeoutMs));
    const TaskItem before = board->heldTask(created.id).value();
    client->transport().shutDown();

    const std::pair<const char *, std::function<QCoro::Task<>()>> writes[] = {
        {"rename", [&] { return board->renameTask(before, QStringLiteral("renamed")); }},
        {"priority", [&] { return board->togglePriority(before); }},
        {"note", [&] { return board->addNote(before, QStringLiteral("a note")); }},
        {"assignees", [&] { return board->setAssignees(before, {DemoBackend::maya}); }},
        {"complete", [&] { return board->toggleCompleted(before); }},
        {"delete", [&] { return board->deleteTask(before); }},
    };
    for (const auto &[name, write] : writes) {
        SCOPED_TRACE(name);
        run(write());
        EXPECT_NE(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::error)
            << board->loadState().message.toStdString();
        EXPECT_EQ(board->heldTask(created.id), before);
    }
}

TEST_F(BoardTest, LossOfAccessEmptiesTheBoardUntilTheNextLoad)
{
    openBoard();
    ASSERT_FALSE(board->ranks().isEmpty());
    ASSERT_FALSE(board->lanes().isEmpty());
    QSignalSpy rowsChanged(board.get(), &TeamPipelineViewModel::rowsChanged);

    // The board learns of it from the store, not from a channel of its own.
    store->revokeAccess(DemoBackend::maya);

    EXPECT_GE(rowsChanged.count(), 1);
    EXPECT_TRUE(board->ranks().isEmpty());
    EXPECT_TRUE(board->workingRows().isEmpty());
    EXPECT_TRUE(board->tasks().isEmpty());
    EXPECT_TRUE(board->members().isEmpty());
    EXPECT_TRUE(board->projectsById().isEmpty());
    EXPECT_TRUE(board->lanes().isEmpty());
    EXPECT_EQ(board->laneRows()->rowCount(), 0);
    EXPECT_EQ(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::error);
    EXPECT_EQ(board->loadState().message, MacDataStore::accessChangedMessage);

    run(board->load(true));
    EXPECT_EQ(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::loaded);
    EXPECT_FALSE(board->lanes().isEmpty());
    EXPECT_FALSE(board->ranks().isEmpty());
}

TEST_F(BoardTest, AnAssigneeEditKeepsOnlyTheRanksOfThePeopleStillAssigned)
{
    openBoard();
    const TaskItem task = createTask(QStringLiteral("assignees"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(task.id).has_value(); }, timeoutMs));
    for (const QUuid &person : {DemoBackend::theo, DemoBackend::jonas}) {
        board->addToPipeline(task.id, person);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return storedRanks(task.id).size() == (person == DemoBackend::theo ? 1 : 2); }, timeoutMs));
    }

    run(board->setAssignees(board->heldTask(task.id).value(), {DemoBackend::jonas}));

    EXPECT_EQ(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::loaded)
        << board->loadState().message.toStdString();
    EXPECT_FALSE(heldRank(task.id, DemoBackend::theo));
    EXPECT_TRUE(heldRank(task.id, DemoBackend::jonas));
    EXPECT_EQ(board->heldTask(task.id)->assigneeIds, QList<QUuid>{DemoBackend::jonas});
    const auto admin = DemoBackend::service();
    TaskRepository tasks(*admin);
    EXPECT_EQ(run(tasks.fetchTaskIfExists(task.id))->assigneeIds, QList<QUuid>{DemoBackend::jonas});
}

TEST_F(BoardTest, ARefusedAssigneeEditPutsTheTaskAndItsRanksBack)
{
    openBoard();
    const TaskItem task = createTask(QStringLiteral("gone"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(task.id).has_value(); }, timeoutMs));
    board->addToPipeline(task.id, DemoBackend::theo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !storedRanks(task.id).isEmpty(); }, timeoutMs));
    const QList<TaskPipelineRank> ranksBefore = board->ranks();
    // Deleted behind the board's back: the write changes no row.
    run(DemoBackend::service()->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("id"), task.id).execute());

    run(board->setAssignees(board->heldTask(task.id).value(), {DemoBackend::jonas}));

    EXPECT_EQ(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::error);
    EXPECT_FALSE(board->loadState().message.isEmpty());
    EXPECT_TRUE(heldRank(task.id, DemoBackend::theo));
    EXPECT_EQ(board->heldTask(task.id)->assigneeIds, task.assigneeIds);

    // A task whose project the board does not hold is refused before any write.
    TaskItem stray = task;
    stray.projectId = QUuid::createUuid();
    run(board->setAssignees(stray, {DemoBackend::jonas}));
    EXPECT_EQ(board->loadState().message, u"The task project is unavailable. Refresh and try again."_s);
    EXPECT_EQ(board->ranks(), ranksBefore);
}

TEST_F(BoardTest, ACardIsPingedAndDuplicatedWithTheTaskPagesOperations)
{
    openBoard();
    const TaskItem task = createTask(QStringLiteral("ping"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(task.id).has_value(); }, timeoutMs));

    // Theo is assigned, Maya pings: one person.
    EXPECT_EQ(run(board->pingAssignees(task)), PingOutcome::sent(1));

    const TaskDuplicationOutcome outcome = run(board->duplicateTask(task, marker + u" copy"_s));
    ASSERT_TRUE(outcome.createdRow());
    const TaskItem &copy = outcome.createdRow()->task;
    // Held at once; the store's next snapshot gives it its place among the board's tasks.
    ASSERT_TRUE(board->heldTask(copy.id));
    EXPECT_EQ(board->heldTask(copy.id)->title, marker + u" copy"_s);
    EXPECT_TRUE(store->state().activeTasks.containsKey(copy.id));

    TaskItem stray = task;
    stray.projectId = QUuid::createUuid();
    EXPECT_THROW(run(board->duplicateTask(stray, u"x"_s)), TaskDuplicationError);
    run(DemoBackend::service()
            ->from(QStringLiteral("notifications"))
            .remove()
            .like(QStringLiteral("message"), u'*' + marker + u'*')
            .execute());
}
