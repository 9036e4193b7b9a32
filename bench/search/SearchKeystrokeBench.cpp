// The search panel over a store of 10,000 open and 10,000 completed tasks: each keystroke runs
// the store pass (match keys cached per task and title) and the panel's list update. Measured
// from the change of the text to the end of the list update; the same titles scanned with a
// plain case-insensitive QString::contains give the reference. Prints p50, p99 and the ratio
// (target: p99 at most 8 ms). The server leg never runs: the timers are never moved.

#include "platform/async/ManualTimerSource.h"
#include "store/MacDataCachePayload.h"
#include "store/MacDataStore.h"
#include "ui/search/MacSearchPanel.h"
#include "viewmodels/search/MacSearchModel.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// Tasks are spread over these projects in turn, by index modulo 40.
constexpr int projectCount = 40;
constexpr int openCount = 10'000;
constexpr int completedCount = 10'000;

// The mixed case and accented letters mean that matching has to fold both case and diacritics.
const QStringList words = {QStringLiteral("Café"),   QStringLiteral("launch"),    QStringLiteral("quarterly"),
                           QStringLiteral("review"), QStringLiteral("Überblick"), QStringLiteral("plan"),
                           QStringLiteral("résumé"), QStringLiteral("notes"),     QStringLiteral("draft")};

// The store under test, the user it belongs to, and every task title in creation order for the
// plain scan.
struct Workspace {
    std::unique_ptr<MacDataStore> store;
    QUuid owner = QUuid::createUuid();
    QStringList titles;
};

std::unique_ptr<Workspace> makeWorkspace()
{
    auto workspace = std::make_unique<Workspace>();
    const QUuid owner = workspace->owner;
    MacDataStoreServices services;
    // The store answers with this owner as the current user, the same one the payload and the
    // search model use.
    services.currentUserId = [owner] { return std::optional<QUuid>(owner); };
    workspace->store = std::make_unique<MacDataStore>(std::move(services));
    MacDataCachePayload payload;
    payload.ownerId = owner;
    payload.savedAt = Timestamp::fromSeconds(1'767'323'045);
    QList<QUuid> projectIds;
    for (int i = 0; i < projectCount; ++i) {
        Project project;
        project.id = QUuid::createUuid();
        project.name = QStringLiteral("Project %1").arg(i);
        payload.projects.append(project);
        projectIds.append(project.id);
    }
    const auto taskNumbered = [&](int i, bool completed) {
        TaskItem task;
        task.id = QUuid::createUuid();
        // Example: i 8 gives words[8] "draft", then words[8 / 7 = 1] "launch", so the title is
        // "draft launch item 8". The number at the end makes every title unique.
        task.title = words[i % words.size()] + u' ' + words[(i / 7) % words.size()] + QStringLiteral(" item %1").arg(i);
        task.projectId = projectIds[i % projectCount];
        // Each task is one second newer than the one before it, counting from the payload's save
        // time.
        task.createdAt = payload.savedAt.addSeconds(i);
        task.isCompleted = completed;
        workspace->titles.append(task.title);
        return task;
    };
    for (int i = 0; i < openCount; ++i)
        payload.activeTasks.append(taskNumbered(i, false));
    payload.recentlyCompletedTasks = QList<TaskItem>();
    // Only the open tasks come through hydration; the completed ones are grouped by project and
    // added after it.
    workspace->store->hydrateFromDisk(payload);
    QHash<QUuid, QList<TaskItem>> completedByProject;
    for (int i = 0; i < completedCount; ++i) {
        // Completed tasks are numbered on from 10,000, so their titles never repeat an open one.
        const TaskItem task = taskNumbered(openCount + i, true);
        completedByProject[task.projectId].append(task);
    }
    for (auto it = completedByProject.cbegin(); it != completedByProject.cend(); ++it)
        workspace->store->applyCompletedProjectTasks(it.key(), it.value());
    return workspace;
}

// Filled in milliseconds by the two benchmarks and read by main once every benchmark has run.
std::vector<double> keystrokeSamples;
std::vector<double> containsSamples;

// The texts of a user typing and narrowing, over and over.
const QStringList typed = {QStringLiteral("c"),      QStringLiteral("ca"),     QStringLiteral("caf"),
                           QStringLiteral("café"),   QStringLiteral("café l"), QStringLiteral("café la"),
                           QStringLiteral("r"),      QStringLiteral("ré"),     QStringLiteral("résu"),
                           QStringLiteral("item 9"), QStringLiteral("item 99")};

void keystrokeWithCachedKeys(benchmark::State &state)
{
    const auto workspace = makeWorkspace();
    TaskPageEnvironment environment;
    // Timers that only move when told to; nothing moves them, so nothing scheduled on them fires
    // during the timed keystrokes.
    environment.timers = std::make_shared<zelvor::async::ManualTimerSource>();
    MacSearchPanel panel(MacSearchPanel::Parts{
        std::make_unique<MacSearchModel>(workspace->owner, workspace->store->makeTaskStoreSource(workspace->owner),
                                         environment),
        nullptr, nullptr});
    // Every key is made once, as the first keystrokes of a presentation do.
    panel.setQuery(QStringLiteral("warm"));
    int round = 0;
    for (auto _ : state) {
        // Cycles through the 11 texts; the 330 iterations registered below make 30 full cycles.
        const QString text = typed[round++ % typed.size()];
        const auto start = std::chrono::steady_clock::now();
        panel.setQuery(text);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        keystrokeSamples.push_back(seconds * 1000.0);
        // Manual time makes the benchmark report exactly the measured span of setQuery.
        state.SetIterationTime(seconds);
    }
}

void plainContainsScan(benchmark::State &state)
{
    const auto workspace = makeWorkspace();
    int round = 0;
    for (auto _ : state) {
        const QString text = typed[round++ % typed.size()];
        const auto start = std::chrono::steady_clock::now();
        int matches = 0;
        for (const QString &title : std::as_const(workspace->titles))
            matches += title.contains(text, Qt::CaseInsensitive) ? 1 : 0;
        // Keeps the count alive so the scan loop is not optimised away.
        benchmark::DoNotOptimize(matches);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        containsSamples.push_back(seconds * 1000.0);
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(keystrokeWithCachedKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(330);
BENCHMARK(plainContainsScan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(330);

// Takes the sample at rank fraction·n, rounded down and clamped to the last one: with 330 samples,
// 0.99 gives index 326 and 0.5 gives 165. Returns 0 when there are no samples, which turns off the
// ratio line in main.
double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const auto index = std::min(samples.size() - 1, static_cast<size_t>(fraction * double(samples.size())));
    return samples[index];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Stops with code 1 when an argument is not one the benchmark library knows.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Computed after every benchmark has run, so the sample vectors are complete.
    const double p50 = percentile(keystrokeSamples, 0.5);
    const double p99 = percentile(keystrokeSamples, 0.99);
    const double plain50 = percentile(containsSamples, 0.5);
    const double plain99 = percentile(containsSamples, 0.99);
    std::printf("search keystroke over %d candidates, cached keys and list update: p50 %.3f ms, p99 %.3f ms\n",
                openCount + completedCount, p50, p99);
    std::printf("plain case-insensitive contains scan: p50 %.3f ms, p99 %.3f ms\n", plain50, plain99);
    if (plain50 > 0 && plain99 > 0)
        std::printf("keystroke against the plain scan: p50 %.2fx, p99 %.2fx (target: p99 <= 8 ms)\n", p50 / plain50,
                    p99 / plain99);
    return 0;
}
