// My Home's hydration over a workspace of 10,000 personal tasks: the bucket and 20 personal
// projects share them, a tenth are completed, 20 trackers sit in the projects. One hydration is
// the rebuild of every published row from the snapshot; prints the median and p99 against the
// target of at most 5 ms.

#include "viewmodels/home/MacHomeModel.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// Tasks are dealt round-robin over 21 projects (the bucket plus 20), so 10,000 = 21 × 476 + 4: the
// bucket and the first three side projects get 477 tasks each, and the rest get 476.
constexpr int taskCount = 10'000;
constexpr int projectCount = 20;
// Only the median is compared against this target in the printed verdict; p99 is reported but
// never judged.
constexpr double targetMs = 5.0;

struct Workspace {
    QUuid owner = QUuid::createUuid();
    TaskStoreSnapshot snapshot;
    // A fixed clock keeps every task's createdAt the same from run to run, since each one is an
    // offset from this value.
    Timestamp now = Timestamp::fromSeconds(1'767'323'045);
};

Workspace makeWorkspace()
{
    Workspace workspace;
    TaskStoreSnapshot &snapshot = workspace.snapshot;
    // The three readiness flags match those of the empty snapshot used between passes, so the two
    // snapshots differ only in their rows.
    snapshot.isReady = true;
    snapshot.personalTasksReady = true;
    snapshot.feedsReady = true;
    Project bucket;
    bucket.id = QUuid::createUuid();
    // The bucket sits at index 0 of projects, so every task with i % 21 == 0 lands in it.
    bucket.name = MacHomeRows::bucketName;
    bucket.isPersonal = true;
    bucket.memberIds = QList<QUuid>{workspace.owner};
    snapshot.projects.append(bucket);
    for (int i = 0; i < projectCount; ++i) {
        Project project;
        project.id = QUuid::createUuid();
        project.name = QStringLiteral("Side project %1").arg(i);
        project.isPersonal = true;
        project.memberIds = QList<QUuid>{workspace.owner};
        snapshot.projects.append(project);
        CycleTracker tracker;
        tracker.id = QUuid::createUuid();
        tracker.projectId = project.id;
        tracker.name = QStringLiteral("Sessions %1").arg(i);
        tracker.target = 3;
        // Counts cycle 0, 1, 2, 3 against a target of 3, so every fourth tracker (i % 4 == 3) has
        // reached its target.
        tracker.currentCount = i % 4;
        tracker.currentPeriodStart = QStringLiteral("2025-12-29");
        tracker.position = i % 3;
        snapshot.cycleTrackers.append(tracker);
    }
    QList<TaskItem> tasks;
    tasks.reserve(taskCount);
    for (int i = 0; i < taskCount; ++i) {
        TaskItem task;
        task.id = QUuid::createUuid();
        task.projectId = snapshot.projects[i % snapshot.projects.size()].id;
        task.title = QStringLiteral("Personal errand number %1").arg(i);
        // Each task is one minute older than the one before: task 0 is created at now, and task
        // 9,999 is created 9,999 minutes earlier.
        task.createdAt = workspace.now.addMicros(-qint64(i) * 60 * Timestamp::microsPerSecond);
        // Only every third task gets a position; the rest leave it unset, so both cases are in the
        // data.
        if (i % 3 == 0)
            task.position = i;
        // 1,000 tasks (i % 10 == 0) are completed, yet they still go into the active task list.
        if (i % 10 == 0)
            task.isCompleted = true;
        tasks.append(task);
    }
    snapshot.personalActiveTasks = StoreList<TaskItem>::fromList(tasks);
    return workspace;
}

void BM_HomeHydrate(benchmark::State &state)
{
    // The workspace is built once, outside the loop, so its setup is never timed.
    const Workspace workspace = makeWorkspace();
    TaskPageEnvironment environment;
    environment.currentUserId = [owner = workspace.owner] { return std::optional<QUuid>(owner); };
    MacHomeModel model(environment);
    TaskStoreSnapshot empty;
    empty.isReady = true;
    empty.personalTasksReady = true;
    empty.feedsReady = true;
    std::vector<double> samples;
    for (auto _ : state) {
        // These steady_clock samples feed the percentiles and cover only the hydrating rebuild.
        const auto start = std::chrono::steady_clock::now();
        model.rebuild(workspace.snapshot, workspace.owner, workspace.now);
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        // Each pass starts from an empty model, as a page opening does.
        state.PauseTiming();
        // The reset runs while the library's timer is paused and outside the manual samples, so
        // neither measurement includes it.
        model.rebuild(empty, workspace.owner, workspace.now);
        state.ResumeTiming();
    }
    std::sort(samples.begin(), samples.end());
    const double p50 = samples[samples.size() / 2];
    // With 200 samples the index is min(199, 198) = 198. p50 takes index 100, the upper of the two
    // middle samples.
    const double p99 = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    std::printf("My Home hydrate over %d tasks: p50 %.3f ms, p99 %.3f ms (target <= %.1f ms): %s\n", taskCount, p50,
                p99, targetMs, p50 <= targetMs ? "met" : "missed");
}
// A fixed 200 iterations keeps the percentile indices known in advance.
BENCHMARK(BM_HomeHydrate)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char **argv)
{
    // The core application exists before the model is built and lasts for the whole run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
