// The Trackers page's grouping over a large workspace: 1,000 weekly and monthly trackers in 40
// projects, in every attention state, grouped and ordered by attentionGroups as the page and the
// sidebar badge do on every store revision. Prints the median and the slowest of 50 runs against
// the target of at most 5 ms.

#include "platform/foundation/ManualClock.h"
#include "viewmodels/trackers/TrackersViewModel.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimeZone>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int trackerCount = 1000;
constexpr int projectCount = 40;

struct Workspace {
    QList<Project> projects;
    QList<CycleTracker> trackers;
};

Workspace makeWorkspace()
{
    Workspace workspace;
    for (int i = 0; i < projectCount; ++i) {
        Project project;
        project.id = QUuid::createUuid();
        project.name = QStringLiteral("Project %1").arg(i);
        workspace.projects.append(project);
    }
    // Seed 7 makes names, periods, targets, counts and weekdays repeat on every run; the project
    // and tracker ids still come from createUuid and differ.
    std::mt19937 random(7);
    // Weekly trackers take one of the first two dates, and monthly ones take one of the last two,
    // so some start in the week or month that holds the measured Wednesday and some start earlier.
    const QStringList periods = {QStringLiteral("2025-03-17"), QStringLiteral("2025-03-10"),
                                 QStringLiteral("2025-03-01"), QStringLiteral("2025-02-01")};
    for (int i = 0; i < trackerCount; ++i) {
        CycleTracker tracker;
        tracker.id = QUuid::createUuid();
        tracker.projectId = workspace.projects[i % projectCount].id;
        tracker.name = QStringLiteral("Quota %1").arg(random() % 500);
        tracker.unitLabel = QStringLiteral("posts");
        tracker.cycle = i % 2 == 0 ? CycleTracker::Cycle::weekly : CycleTracker::Cycle::monthly;
        tracker.currentPeriodStart =
            tracker.cycle == CycleTracker::Cycle::weekly ? periods[random() % 2] : periods[2 + random() % 2];
        // The target runs from 1 to 20 and the count from 0 to 21, so counts fall below, at and
        // above their targets.
        tracker.target = 1 + static_cast<qint64>(random() % 20);
        tracker.currentCount = static_cast<qint64>(random() % 22);
        tracker.weeklyDueWeekday = 1 + static_cast<qint64>(random() % 7);
        tracker.paceEnabled = random() % 2 == 0;
        // Roughly one monthly tracker in three gets a checkpoint weekday; the rest keep the
        // default.
        if (tracker.cycle == CycleTracker::Cycle::monthly && random() % 3 == 0)
            tracker.monthlyCheckpointWeekday = 1 + static_cast<qint64>(random() % 7);
        // Trackers 0–39 get position 0 and trackers 40–79 get position 1, up to 24: one per
        // project at each position.
        tracker.position = i / projectCount;
        workspace.trackers.append(tracker);
    }
    return workspace;
}

// The zone, locale, Monday week start and a manual clock frozen at now keep the grouping
// independent of the machine's settings and time.
CalendarContext calendarAt(Timestamp now)
{
    return CalendarContext(QTimeZone("Europe/Berlin"), QLocale(QLocale::English), Qt::Monday,
                           std::make_shared<ManualClock>(now));
}

// This is 19 March 2025 at 10:00 Berlin time; the optional is dereferenced without a check.
const Timestamp wednesday =
    *Timestamp::fromQDateTime(QDateTime(QDate(2025, 3, 19), QTime(10, 0), QTimeZone("Europe/Berlin")));

void BM_attentionGroups(benchmark::State &state)
{
    // The workspace and calendar are built before the loop, so only attentionGroups is timed.
    const Workspace workspace = makeWorkspace();
    const CalendarContext calendar = calendarAt(wednesday);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TrackersViewModel::attentionGroups(workspace.trackers, workspace.projects, wednesday, calendar));
}
BENCHMARK(BM_attentionGroups)->Unit(benchmark::kMillisecond);

void printFigure()
{
    const Workspace workspace = makeWorkspace();
    const CalendarContext calendar = calendarAt(wednesday);
    std::vector<double> runs;
    int grouped = 0;
    // Each of the 50 runs times one call; grouped keeps the tracker count of the last run's
    // groups.
    for (int run = 0; run < 50; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const QList<TrackerProjectGroup> groups =
            TrackersViewModel::attentionGroups(workspace.trackers, workspace.projects, wednesday, calendar);
        runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        grouped = 0;
        for (const TrackerProjectGroup &group : groups)
            grouped += static_cast<int>(group.trackers.size());
    }
    // After sorting, runs[25] is the upper median of 50, and OK or OVER is judged on the median
    // alone.
    std::sort(runs.begin(), runs.end());
    std::printf("attentionGroups over %d trackers (%d need attention): median %.3f ms, slowest %.3f ms "
                "(target: at most 5 ms) %s\n",
                trackerCount, grouped, runs[runs.size() / 2], runs.back(),
                runs[runs.size() / 2] <= 5.0 ? "OK" : "OVER");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The figure is printed after the library's report, with its own workspace.
    printFigure();
    return 0;
}
