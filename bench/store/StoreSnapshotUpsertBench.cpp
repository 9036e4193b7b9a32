// What a page does on every store change, in workspaces of 500, 5,000 and 50,000 tasks: take a
// snapshot (kept, as page models keep theirs) and upsert one held task. Both must cost the same
// whatever the workspace holds; prints the time ratios against 500 tasks (target: at most 1.5).

#include "store/MacDataCachePayload.h"
#include "store/MacDataStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

constexpr int projectCount = 50;

struct Workspace {
    std::unique_ptr<MacDataStore> store;
    QUuid owner = QUuid::createUuid();
    QList<TaskItem> tasks;
};

Workspace makeWorkspace(int taskCount)
{
    Workspace workspace;
    MacDataStoreServices services;
    const QUuid owner = workspace.owner;
    services.currentUserId = [owner] { return std::optional<QUuid>(owner); };
    workspace.store = std::make_unique<MacDataStore>(std::move(services));
    MacDataCachePayload payload;
    payload.ownerId = owner;
    payload.savedAt = Timestamp::fromSeconds(1'767'323'045);

    QList<QUuid> projectIds;
    for (int i = 0; i < projectCount; ++i) {
        Project project;
        project.id = QUuid::createUuid();
        project.name = QStringLiteral("Project %1").arg(i);
        project.memberIds = QList<QUuid>{owner};
        payload.projects.append(project);
        projectIds.append(project.id);
    }

    QList<TaskItem> open;
    const Timestamp base = Timestamp::fromSeconds(1'767'323'045);
    for (int i = 0; i < taskCount; ++i) {
        TaskItem task;
        task.id = QUuid::createUuid();
        task.title = QStringLiteral("Follow up on the quarterly plan, item %1").arg(i);
        task.projectId = projectIds[i % projectCount];
        task.position = i;
        task.createdAt = base.addSeconds(i);
        task.assigneeIds = QList<QUuid>{owner};
        task.notes = QStringLiteral("First note\nSecond note");
        open.append(task);
        if (i % 10 == 0)
            payload.ranks.append({task.id, owner, double(i), owner, base});
    }
    payload.activeTasks = open;
    payload.recentlyCompletedTasks = QList<TaskItem>();
    // The restored workspace is ready for its owner, as after a start from the disk cache.
    workspace.store->hydrateFromDisk(payload);
    workspace.tasks = open;
    return workspace;
}

void snapshotAndUpsert(benchmark::State &state)
{
    Workspace workspace = makeWorkspace(int(state.range(0)));
    MacDataStore &store = *workspace.store;
    // The changed rows arrive as a realtime event would bring them: freshly made, whatever the
    // size of the workspace. Picking them from the held tasks inside the loop would time the
    // benchmark's own reads of a large list instead of the store.
    std::mt19937 random(5);
    QList<TaskItem> arriving;
    for (int i = 0; i < 256; ++i)
        arriving.append(workspace.tasks[random() % workspace.tasks.size()]);
    TaskStoreSnapshot held = store.snapshotForOwner(workspace.owner);
    qint64 round = 0;
    for (auto _ : state) {
        held = store.snapshotForOwner(workspace.owner);
        TaskItem changed = arriving[round % arriving.size()];
        changed.title = QStringLiteral("Renamed %1").arg(++round);
        store.upsertTask(changed);
        benchmark::DoNotOptimize(held.activeTasks.size());
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(snapshotAndUpsert)->Arg(500)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        const auto small = perIteration.find("snapshotAndUpsert/500");
        if (small == perIteration.end() || small->second <= 0)
            return;
        for (const auto &[name, label] :
             {std::pair{"snapshotAndUpsert/5000", "5,000"}, std::pair{"snapshotAndUpsert/50000", "50,000"}}) {
            const auto large = perIteration.find(name);
            if (large == perIteration.end())
                continue;
            std::printf("snapshot + upsert: %s tasks take %.2fx the time of 500 tasks (target <= 1.5)\n", label,
                        large->second / small->second);
        }
    }

private:
    std::map<std::string, double> perIteration;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
