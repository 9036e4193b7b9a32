// A Tasks page over a store of open tasks: another member renames one task, the store applies
// the row, the page hydrates, its view model's rows announce the one changed row and the page's
// list announces the row that shows it. Measured from the store change to the list's
// announcement, at 500 and at 10,000 tasks; prints p50, p99 and the ratio of the two sizes
// (target: p99 at most 0.1 ms at 10,000 tasks and at most twice the 500-task figure: the store
// names the changed task, so the cost follows the change, not the page).
//
// One rename costs a few microseconds, below what a clock sample on a shared machine tells
// apart from scheduling noise, so each sample is the mean of a batch of renames in a row. The
// batch renames the same tasks each time, spread over the whole list (many projects, the last
// rows included): their data stay in the processor's caches at either size, so the figures
// compare the work of a rename rather than how much of a larger page the caches hold. A search
// through the list would still show, as work that grows with the page.

#include "platform/async/SystemTimerSource.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/session/TasksRealtimeService.h"
#include "store/MacDataCachePayload.h"
#include "store/MacDataStore.h"
#include "ui/taskpages/MacTasksList.h"
#include "ui/taskpages/MacTasksListModel.h"
#include "ui/taskpages/MacTasksListRowState.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"
#include "viewmodels/tasks/TaskViewModelFactories.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

namespace {

constexpr int projectCount = 40;
constexpr int renamesPerSample = 25;

// The page's own row state: no row expanded, renamed, in a pipeline or with an update.
class QuietRowState final : public MacTasksListRowState {
public:
    bool isShownExpanded(const TaskItem &) const override { return false; }
    bool isRenaming(const TaskItem &) const override { return false; }
    bool isInPipeline(const TaskItem &) const override { return false; }
    std::optional<MacStatusUpdatePreview> latestUpdatePreview(const TaskItem &) const override { return {}; }
};

struct Page {
    std::unique_ptr<zelvor::backend::BackendClient> client;
    std::unique_ptr<DirectoryStore> directory;
    std::unique_ptr<TasksRealtimeService> realtime;
    std::unique_ptr<NotificationAPIService> notifications;
    std::unique_ptr<MacDataStore> store;
    std::unique_ptr<TasksViewModel> model;
    std::unique_ptr<MacStoreRevisionHydrator> hydrator;
    QuietRowState rowState;
    std::unique_ptr<MacTasksListModel> list;
    QList<TaskItem> tasks;
};

std::unique_ptr<Page> makePage(int taskCount)
{
    auto page = std::make_unique<Page>();
    const QUuid owner = QUuid::createUuid();
    // Never contacted: the page only reads the store here.
    page->client = std::make_unique<zelvor::backend::BackendClient>(
        zelvor::backend::BackendClient::Endpoints{QUrl(QStringLiteral("http://127.0.0.1:9")), "key",
                                                  QUrl(QStringLiteral("http://127.0.0.1:9"))},
        zelvor::backend::BackendClientOptions{}, nullptr, std::make_shared<SystemClock>());
    page->directory = std::make_unique<DirectoryStore>(*page->client);
    page->realtime =
        std::make_unique<TasksRealtimeService>(*page->client, std::make_shared<zelvor::async::SystemTimerSource>());
    page->notifications =
        std::make_unique<NotificationAPIService>(*page->client, [owner] { return std::optional(owner); });

    MacDataStoreServices services;
    services.currentUserId = [owner] { return std::optional<QUuid>(owner); };
    page->store = std::make_unique<MacDataStore>(std::move(services));
    MacDataStore &store = *page->store;
    // The workspace is restored as after a start from the disk cache: ready for its owner.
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
        page->tasks.append(task);
    }
    payload.activeTasks = page->tasks;
    payload.recentlyCompletedTasks = QList<TaskItem>();
    store.hydrateFromDisk(payload);

    TaskPageEnvironment environment;
    environment.client = page->client.get();
    environment.directory = page->directory.get();
    environment.realtime = page->realtime.get();
    environment.notifications = page->notifications.get();
    environment.currentUserId = [owner] { return std::optional(owner); };
    environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
    page->model = TaskViewModelFactories::makeTasksViewModel(store, std::nullopt, owner, environment);
    page->hydrator = std::make_unique<MacStoreRevisionHydrator>(store, *page->model);
    page->hydrator->pageAppeared();
    page->list = std::make_unique<MacTasksListModel>(*page->model->rows(), page->rowState);
    MacTasksList::Input input;
    input.groups = page->model->groups();
    input.now = Timestamp::fromSeconds(1'767'323'045);
    page->list->setItems(MacTasksList::items(input));
    return page;
}

std::map<int, std::vector<double>> samplesByCount;

void realtimeRenameReachesTheRow(benchmark::State &state)
{
    const int taskCount = int(state.range(0));
    const auto page = makePage(taskCount);
    if (page->model->rows()->rowCount() != taskCount || page->list->count() <= taskCount) {
        state.SkipWithError("the page does not list every task");
        return;
    }
    std::optional<std::chrono::steady_clock::time_point> announced;
    int changedRows = 0;
    int changedItems = 0;
    QObject::connect(page->model->rows(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &from, const QModelIndex &to) { changedRows += to.row() - from.row() + 1; });
    QObject::connect(page->model->rows(), &QAbstractItemModel::modelReset, [&] { changedRows += taskCount; });
    QObject::connect(page->list.get(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &from, const QModelIndex &to) {
                         announced = std::chrono::steady_clock::now();
                         changedItems += to.row() - from.row() + 1;
                     });
    QObject::connect(page->list.get(), &QAbstractItemModel::modelReset, [&] { changedItems += taskCount; });
    std::vector<double> &samples = samplesByCount[taskCount];
    qint64 round = 0;
    std::vector<TaskItem> batch(renamesPerSample);
    // Just under an even share apart, which also puts them in different projects.
    const int step = (taskCount - 1) / renamesPerSample;
    for (auto _ : state) {
        for (int i = 0; i < renamesPerSample; ++i) {
            batch[i] = page->tasks[taskCount - 1 - i * step];
            batch[i].title = QStringLiteral("Renamed by a colleague %1").arg(++round);
        }
        announced.reset();
        changedRows = 0;
        changedItems = 0;
        const auto start = std::chrono::steady_clock::now();
        // What the store's realtime consumer does with each "upserted" event.
        for (const TaskItem &renamed : batch)
            page->store->upsertTask(renamed);
        if (!announced || changedRows != renamesPerSample || changedItems != renamesPerSample) {
            state.SkipWithError("a rename did not reach the page as one changed row");
            return;
        }
        const double seconds = std::chrono::duration<double>(*announced - start).count() / renamesPerSample;
        samples.push_back(seconds * 1000.0);
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(realtimeRenameReachesTheRow)
    ->Arg(500)
    ->Arg(10'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);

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
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto &[count, samples] : samplesByCount) {
        std::printf("realtime rename to changed row, %d tasks: p50 %.3f ms, p99 %.3f ms\n", count,
                    percentile(samples, 0.5), percentile(samples, 0.99));
    }
    const auto small = samplesByCount.find(500);
    const auto large = samplesByCount.find(10'000);
    if (small != samplesByCount.end() && large != samplesByCount.end() && percentile(small->second, 0.5) > 0) {
        std::printf("10,000 against 500 tasks: p50 %.2fx, p99 %.2fx (target: p99 <= 0.1 ms at 10,000 and <= 2x)\n",
                    percentile(large->second, 0.5) / percentile(small->second, 0.5),
                    percentile(large->second, 0.99) / percentile(small->second, 0.99));
    }
    return 0;
}
