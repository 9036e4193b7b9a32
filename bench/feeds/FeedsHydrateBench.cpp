// The three feed pages over one large workspace store, each measured from a store revision (or
// its hydration) to the end of its list update:
// - Status Updates: 10,000 open tasks in 40 projects, 2,000 of them with an update time and 5,000
//   views (half of the updated tasks read since). Each round renames one listed task through the
//   store; prints how many list rows that one change touched (target: 5 ms, one row). Also the
//   full regroup a revision that names no task costs (a load, a feeds refresh).
// - Activity: the same tasks and 200 activity items; each round one more item arrives (target:
//   2 ms).
// - Notifications: 5,000 rows; each round one of them turns read or unread (target: 3 ms).

#include "support/MacDataStoreTestPeer.h"

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/ManualClock.h"
#include "store/MacDataCachePayload.h"
#include "store/MacDataStore.h"
#include "store/MacStoreModelWiring.h"
#include "ui/statusupdates/MacStatusUpdatesListModel.h"
#include "ui/statusupdates/MacStatusUpdatesPage.h"
#include "viewmodels/activity/ActivityFeedViewModel.h"
#include "viewmodels/activity/ActivityFeedViewModelFactory.h"
#include "viewmodels/notifications/NotificationsViewModel.h"
#include "viewmodels/notifications/NotificationsViewModelFactory.h"
#include "viewmodels/statusupdates/StatusUpdatesViewModel.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimeZone>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int projectCount = 40;
constexpr int taskCount = 10'000;
constexpr int updatedCount = 2'000;
constexpr int viewCount = 5'000;
constexpr int activityCount = 200;
constexpr int notificationCount = 5'000;

// A fixed moment that every timestamp below and the manual clock of each page environment share,
// so read and update times compare the same way on every run.
const Timestamp now = Timestamp::fromSeconds(1'767'323'045);

// Owns the store. It also keeps a copy of the active tasks in creation order, so benchmark rounds
// can pick tasks by index.
struct Workspace {
    std::unique_ptr<MacDataStore> store;
    QUuid owner = QUuid::createUuid();
    QList<TaskItem> tasks;
};

// The store is first hydrated from a disk payload holding the projects and tasks and then made
// ready. Feed state is then written straight into the store's state through the test peer. A
// single revision bump at the end covers all of these direct edits.
std::unique_ptr<Workspace> makeWorkspace()
{
    auto workspace = std::make_unique<Workspace>();
    const QUuid owner = workspace->owner;
    MacDataStoreServices services;
    services.currentUserId = [owner] { return std::optional<QUuid>(owner); };
    workspace->store = std::make_unique<MacDataStore>(std::move(services));
    MacDataCachePayload payload;
    payload.ownerId = owner;
    payload.savedAt = now;
    QList<QUuid> projectIds;
    for (int i = 0; i < projectCount; ++i) {
        Project project;
        project.id = QUuid::createUuid();
        project.name = QStringLiteral("Project %1").arg(i);
        project.memberIds = QList<QUuid>{owner};
        payload.projects.append(project);
        projectIds.append(project.id);
    }
    for (int i = 0; i < taskCount; ++i) {
        TaskItem task;
        task.id = QUuid::createUuid();
        task.title = QStringLiteral("Task %1").arg(i);
        // Tasks are spread round-robin, 250 in each of the 40 projects.
        task.projectId = projectIds[i % projectCount];
        // Creation times run one second apart, so task 0 is the newest.
        task.createdAt = now.addSeconds(-i);
        task.isCompleted = false;
        payload.activeTasks.append(task);
    }
    workspace->tasks = payload.activeTasks;
    workspace->store->hydrateFromDisk(payload);

    MacWorkspaceState &state = MacDataStoreTestPeer::state(*workspace->store);
    MacDataStoreTestPeer::makeReady(*workspace->store, owner);
    state.feedsReady = true;
    // Updates over the last two weeks; every other updated task was read after its update.
    for (int i = 0; i < updatedCount; ++i)
        state.latestUpdateByTask.insert(workspace->tasks[i].id, now.addSeconds(-i * 600));
    for (int i = 0; i < viewCount; ++i) {
        // Even-indexed updated tasks get a view 60 seconds after their update (read). Odd ones get
        // a view 60 seconds before it (unread). Task 4, for example, was updated at now − 2,400
        // and viewed at now − 2,340. Tasks 2,000 to 4,999 have views but no update.
        const bool readAfter = i < updatedCount && i % 2 == 0;
        state.taskViews.append(
            TaskView{QUuid::createUuid(), workspace->tasks[i].id, now.addSeconds(-i * 600 + (readAfter ? 60 : -60))});
    }
    for (int i = 0; i < activityCount; ++i) {
        ActivityEvent event;
        event.id = QUuid::createUuid();
        event.userId = owner;
        // Every third item is a completion; the rest set due dates.
        event.action = i % 3 == 0 ? QStringLiteral("completed task") : QStringLiteral("set due date on");
        // Targets step by seven, up to task 1,393.
        event.targetId = workspace->tasks[i * 7].id;
        event.targetName = workspace->tasks[i * 7].title;
        event.createdAt = now.addSeconds(-i * 1200);
        state.activity.append(event);
    }
    for (int i = 0; i < notificationCount; ++i) {
        AppNotification notification;
        notification.id = QUuid::createUuid();
        notification.userId = owner;
        notification.message = QStringLiteral("Update on Task %1").arg(i);
        notification.taskId = workspace->tasks[i].id;
        notification.projectId = workspace->tasks[i].projectId;
        // Every fourth notification is unread, which gives 1,250 unread rows.
        notification.read = i % 4 != 0;
        notification.createdAt = now.addSeconds(-i * 300);
        state.notifications.append(notification);
    }
    MacDataStoreTestPeer::bumpRevision(*workspace->store);
    return workspace;
}

// UTC, the C locale and a clock fixed at now, so the view models judge dates the same way on every
// run.
TaskPageEnvironment environmentFor(const Workspace &workspace)
{
    TaskPageEnvironment environment;
    const QUuid owner = workspace.owner;
    environment.currentUserId = [owner] { return std::optional<QUuid>(owner); };
    environment.calendar =
        CalendarContext(QTimeZone::utc(), QLocale::c(), Qt::Monday, std::make_shared<ManualClock>(now));
    return environment;
}

// Samples are collected per name across the benchmarks and summarised in main. A value of −1 for
// rows touched means the per-revision benchmark did not run.
std::map<std::string, std::vector<double>> samples;
int rowsTouchedByOneTask = -1;

double elapsedMs(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The timed span is the single upsertTask call, so only page and list work done synchronously
// inside that call is counted.
void statusUpdatesRegroupPerRevision(benchmark::State &state)
{
    const auto workspace = makeWorkspace();
    MacStatusUpdatesPage::Parts parts;
    parts.userId = workspace->owner;
    parts.model = std::make_unique<StatusUpdatesViewModel>(environmentFor(*workspace));
    MacStoreModelWiring::wireAndHydrate(*workspace->store, *parts.model, workspace->owner);
    parts.store = workspace->store.get();
    MacStatusUpdatesPage page(std::move(parts));
    page.appear();
    // Listed: the unread updated tasks, those with an odd index under 2,000.
    TaskItem listed = workspace->tasks[1];
    int touched = 0;
    QObject::connect(page.rows(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &from, const QModelIndex &to) { touched += to.row() - from.row() + 1; });
    int round = 0;
    for (auto _ : state) {
        listed.title = QStringLiteral("Task 1, take %1").arg(++round);
        // Reset on every round, so the value kept after the loop is the count from the last round
        // alone.
        touched = 0;
        const auto start = std::chrono::steady_clock::now();
        workspace->store->upsertTask(listed);
        const double ms = elapsedMs(start);
        samples["status updates regroup per revision"].push_back(ms);
        // With manual time, Google Benchmark takes seconds, hence the division by 1,000.
        state.SetIterationTime(ms / 1000.0);
    }
    rowsTouchedByOneTask = touched;
    page.disappear();
}

void statusUpdatesFullRegroup(benchmark::State &state)
{
    const auto workspace = makeWorkspace();
    StatusUpdatesViewModel model(environmentFor(*workspace));
    MacStoreModelWiring::wireAndHydrate(*workspace->store, model, workspace->owner);
    MacWorkspaceState &workspaceState = MacDataStoreTestPeer::state(*workspace->store);
    int round = 0;
    for (auto _ : state) {
        // One more update each round, so every regroup has something to place.
        workspaceState.latestUpdateByTask.insert(workspace->tasks[updatedCount + round++].id, now);
        const auto start = std::chrono::steady_clock::now();
        model.hydrate();
        const double ms = elapsedMs(start);
        samples["status updates full regroup"].push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
}

void activityHydrate(benchmark::State &state)
{
    const auto workspace = makeWorkspace();
    const auto model =
        ActivityFeedViewModelFactory::make(*workspace->store, workspace->owner, environmentFor(*workspace));
    MacWorkspaceState &workspaceState = MacDataStoreTestPeer::state(*workspace->store);
    int round = 0;
    for (auto _ : state) {
        // Copies the newest item under a new id and a later time, puts it in front and drops the
        // oldest, so the feed stays at 200 items.
        ActivityEvent event = workspaceState.activity.first();
        event.id = QUuid::createUuid();
        event.createdAt = now.addSeconds(++round);
        workspaceState.activity.prepend(event);
        workspaceState.activity.removeLast();
        const auto start = std::chrono::steady_clock::now();
        model->hydrate();
        const double ms = elapsedMs(start);
        samples["activity hydrate"].push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
}

void notificationsHydrate(benchmark::State &state)
{
    const auto workspace = makeWorkspace();
    const auto model =
        NotificationsViewModelFactory::make(*workspace->store, workspace->owner, environmentFor(*workspace));
    MacWorkspaceState &workspaceState = MacDataStoreTestPeer::state(*workspace->store);
    int round = 0;
    for (auto _ : state) {
        // A stride of 37 shares no factor with 5,000, so the 300 rounds flip 300 different rows.
        AppNotification &changed = workspaceState.notifications[(round++ * 37) % notificationCount];
        changed.read = !changed.read;
        const auto start = std::chrono::steady_clock::now();
        model->hydrate();
        const double ms = elapsedMs(start);
        samples["notifications hydrate"].push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
}

// Fixed iteration counts give each sample list a known size: 300, 100, 300 and 300.
BENCHMARK(statusUpdatesRegroupPerRevision)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(statusUpdatesFullRegroup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(activityHydrate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(notificationsHydrate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// Takes the value at index floor(fraction × size) of a sorted copy, capped at the last element.
// With 300 samples, p50 is element 150. An empty list gives 0.
double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(fraction * double(values.size())))];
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
    // Every sample name pushed above needs an entry here, since at() throws on a missing key.
    const std::map<std::string, double> targets = {{"status updates regroup per revision", 5.0},
                                                   {"status updates full regroup", 5.0},
                                                   {"activity hydrate", 2.0},
                                                   {"notifications hydrate", 3.0}};
    // The map prints names in alphabetical order and only for benchmarks that ran.
    for (const auto &[name, values] : samples)
        std::printf("%s: p50 %.3f ms, p99 %.3f ms (target: at most %.0f ms)\n", name.c_str(), percentile(values, 0.5),
                    percentile(values, 0.99), targets.at(name));
    if (rowsTouchedByOneTask >= 0)
        std::printf("list rows touched by one renamed task: %d\n", rowsTouchedByOneTask);
    return 0;
}
