// The Team Pipeline board's work on the GUI thread. A store revision renames one task of a board
// of 30 members with 200 open tasks each (half of them ranked, a tenth of those worked on, the
// rest in the pools): the lanes that hold the task are built again, the board counted, the page's
// transient state checked against it and the changed lanes' rows brought up to date, which
// announces only the changed rows.
// A drag move on a lane of 300 up-next cards turns the pointer into the projected order.

#include "ui/pipeline/MacPipelineBoardKeys.h"
#include "ui/pipeline/MacPipelineCounts.h"
#include "ui/pipeline/MacPipelineLaneRows.h"
#include "ui/pipeline/MacPipelineLaneRowsModel.h"
#include "ui/pipeline/MacPipelinePoolPresentation.h"
#include "ui/pipeline/MacPipelineReorder.h"
#include "viewmodels/pipeline/PipelineBoardLanes.h"
#include "viewmodels/pipeline/PipelineLaneListModel.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

// The board holds 30 × 200 = 6,000 tasks in total.
constexpr int memberCount = 30;
constexpr int tasksPerMember = 200;
constexpr int laneLength = 300;

struct Board {
    QList<Profile> members;
    QList<TaskItem> tasks;
    QList<TaskPipelineRank> ranks;
    QList<TaskPipelineWorking> working;
    Timestamp now = Timestamp::fromSeconds(1'767'323'045);
    PipelineBoardLanes lanes;
    PipelineLaneListModel laneRows;
    MacPipelinePoolPresentation pools;
    // Each member gets one lane row model and one pool row model, and followRevision indexes both
    // by lane position.
    std::vector<std::unique_ptr<MacPipelineLaneRowsModel>> rows;
    std::vector<std::unique_ptr<MacPipelineLaneRowsModel>> poolRows;
};

std::unique_ptr<Board> makeBoard()
{
    auto board = std::make_unique<Board>();
    for (int m = 0; m < memberCount; ++m) {
        Profile person;
        person.id = QUuid::createUuid();
        person.name = QStringLiteral("Member %1").arg(m);
        // Only the first member is a pm; every other member has the member role.
        person.role = m == 0 ? Profile::Role::pm : Profile::Role::member;
        person.status = Profile::Status::active;
        board->members.append(person);
        for (int t = 0; t < tasksPerMember; ++t) {
            TaskItem task;
            task.id = QUuid::createUuid();
            task.title = QStringLiteral("Prepare the launch checklist, part %1").arg(t);
            // Each task gets a freshly generated project id.
            task.projectId = QUuid::createUuid();
            task.assigneeIds = QList<QUuid>{person.id};
            board->tasks.append(task);
            // Even t values are ranked, 100 per member, with ranks spaced 1024 apart (t = 0 gives
            // 1024, t = 2 gives 3072). t = 0, 20, …, 180 are also working: 10 per member.
            if (t % 2 == 0) {
                board->ranks.append({task.id, person.id, 1024.0 * (t + 1), person.id, board->now});
                if (t % 20 == 0)
                    board->working.append({task.id, person.id, board->now.addSeconds(3600), board->now});
            }
        }
    }
    for (int m = 0; m < memberCount; ++m) {
        board->rows.push_back(std::make_unique<MacPipelineLaneRowsModel>());
        board->poolRows.push_back(std::make_unique<MacPipelineLaneRowsModel>());
    }
    return board;
}

// What the page does with one revision of the board's rows; none names every task.
void followRevision(Board &board, const QSet<QUuid> *changedTaskIds)
{
    const PipelineLanes::Rows rows{board.tasks, board.ranks, board.working, board.members, board.now};
    const QLocale locale(QLocale::English);
    // With no ids, the lanes are rebuilt in full; otherwise only the named tasks are updated.
    // Either way the result holds the person ids of the lanes that changed.
    const QSet<QUuid> changed =
        changedTaskIds ? board.lanes.update(rows, *changedTaskIds, locale) : board.lanes.rebuild(rows, locale);
    const QList<PersonPipeline> &lanes = board.lanes.lanes();
    board.laneRows.setLanes(lanes);
    const MacPipelineCounts counts = MacPipelineCounts::of(lanes);
    benchmark::DoNotOptimize(counts);
    // This reads the first ranked task of the first lane and then the second lane, so the board
    // needs at least two lanes and a ranked task in the first one.
    const MacPipelineRowKey expanded{lanes[0].person.id, lanes[0].ranked[0].task.id};
    const MacPipelineBoardKeys keys = MacPipelineBoardKeys::of(lanes, {expanded}, lanes[1].person.id);
    board.pools.sync(keys.pools);
    // Every task gets a default TaskRowMeta.
    const MacPipelineLaneRows::MetaOf meta = [](const TaskItem &) { return TaskRowMeta{}; };
    for (qsizetype i = 0; i < lanes.size(); ++i) {
        // Lanes outside the changed set keep their row models untouched, so a single rename
        // refreshes only the lanes that hold the task.
        if (!changed.contains(lanes[i].person.id))
            continue;
        MacPipelineLaneRows::Viewer viewer;
        viewer.isManager = true;
        // The viewer's own lane is the first one.
        viewer.isViewersLane = i == 0;
        viewer.workspaceHasRanks = true;
        benchmark::DoNotOptimize(MacPipelineLaneRows::header(lanes[i], viewer, false));
        board.rows[i]->setRows(MacPipelineLaneRows::rows(lanes[i], viewer, {}, meta));
        board.poolRows[i]->setRows(MacPipelineLaneRows::poolRows(lanes[i], viewer, meta));
    }
}

// Samples are collected across iterations and turned into percentiles in main once the runs have
// finished.
std::vector<double> revisionSamples;
std::vector<double> dragSamples;

void storeRevisionToLanes(benchmark::State &state)
{
    const auto board = makeBoard();
    // The first, full build happens before timing starts, so every timed round is an incremental
    // update.
    followRevision(*board, nullptr);
    std::mt19937 random(11);
    qint64 round = 0;
    for (auto _ : state) {
        TaskItem &renamed = board->tasks[random() % board->tasks.size()];
        // The rising round number makes each new title differ from every earlier one.
        renamed.title = QStringLiteral("Renamed by a colleague %1").arg(++round);
        const QSet<QUuid> named{renamed.id};
        const auto start = std::chrono::steady_clock::now();
        followRevision(*board, &named);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        revisionSamples.push_back(seconds * 1e3);
        // With UseManualTime, the table reports the same seconds that were pushed as the sample.
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(storeRevisionToLanes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// The board stub answers with its up-next list only for its own person. moveInLane does nothing,
// so the lane's order never changes between iterations.
class LaneOfCards final : public MacPipelineReorderBoard {
public:
    std::optional<QList<PipelineEntry>> liveUpNext(const QUuid &personId) const override
    {
        return personId == person ? std::optional(upNext) : std::nullopt;
    }
    void moveInLane(const QUuid &, int, int) override { }

    QUuid person = QUuid::createUuid();
    QList<PipelineEntry> upNext;
};

void dragMoveOnALongLane(benchmark::State &state)
{
    LaneOfCards lane;
    for (int i = 0; i < laneLength; ++i) {
        PipelineEntry entry;
        entry.task.id = QUuid::createUuid();
        entry.task.title = QStringLiteral("Card %1").arg(i);
        // Ranks are 1024 apart, and the two trailing fields are left empty.
        entry.rank = {entry.task.id, lane.person, 1024.0 * (i + 1), std::nullopt, std::nullopt};
        lane.upNext.append(entry);
    }
    MacPipelineReorder reorder(lane);
    reorder.begin(lane.person, lane.upNext);
    // Every row reports a height of 56, which makes the lane 56 × 300 = 16,800 tall.
    for (const PipelineEntry &entry : lane.upNext)
        reorder.reportRowHeight(lane.person, entry.task.id, 56);
    // The dragged card is index 150, in the middle of the lane.
    const QUuid dragged = lane.upNext[laneLength / 2].task.id;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> pointer(0, 56.0 * laneLength);
    // The drag starts at 8,400 = 150 × 56, the top edge of card 150, before timing begins.
    reorder.dragChanged(dragged, lane.person, 56.0 * laneLength / 2);
    for (auto _ : state) {
        // The pointer is drawn outside the timed span.
        const double y = pointer(random);
        const auto start = std::chrono::steady_clock::now();
        const bool valid = reorder.dragChanged(dragged, lane.person, y);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A false result stops this benchmark with an error and records no further samples.
        if (!valid) {
            state.SkipWithError("the drag ended");
            return;
        }
        // Samples are in microseconds, matching the printed figure.
        dragSamples.push_back(seconds * 1e6);
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(dragMoveOnALongLane)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

double percentile(std::vector<double> samples, double fraction)
{
    // With no samples, for example when the benchmark is filtered out, 0 is printed.
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    // The index is floor(fraction × n), clamped to the last sample: with 200 samples p99 reads
    // index 198 and p50 reads index 100.
    const auto index = std::min(samples.size() - 1, static_cast<size_t>(fraction * double(samples.size())));
    return samples[index];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both lines print after Shutdown, from the samples the runs left behind.
    std::printf("store revision to lanes, counts, reconcile and rows, %d members x %d tasks: p50 %.3f ms, p99 %.3f ms "
                "(target: <= 2 ms)\n",
                memberCount, tasksPerMember, percentile(revisionSamples, 0.5), percentile(revisionSamples, 0.99));
    std::printf("drag move on a %d-card lane: p50 %.2f us, p99 %.2f us (target: <= 50 us)\n", laneLength,
                percentile(dragSamples, 0.5), percentile(dragSamples, 0.99));
    return 0;
}
