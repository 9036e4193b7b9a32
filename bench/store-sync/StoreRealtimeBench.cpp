// Realtime into a loaded store: another client commits task changes one after another, and each
// is timed from its commit to the store's revision bump that makes it visible.
//   zelvor_store_realtime_bench <settings.json> <email> <password> <changes>
// bench/store-sync/run.sh seeds a backend and drives it; without arguments it only says so.
//
// How it measures. The store is loaded for the signed-in person and follows the workspace and
// activity realtime channels as the application's store does; once both channels are subscribed
// and the reconciling reload that a subscription asks for has ended, a writer thread with its own
// client (service role) renames held open tasks, each update awaited before the next is sent.
// Commit time is read on the writer's thread on a steady clock right after its update returns;
// the arrival time is read on the store's (GUI) thread on the same clock in the handler of the
// store's revisionChanged signal, the first bump at which the store holds the task with its new
// title. A change whose bump comes before the writer has read its answer counts as 0 ms. The
// share of the store is shown apart: from the realtime service handing over the decoded event
// to the bump.

#include "BenchBackend.h"
#include "BenchStore.h"
#include "BenchWait.h"

#include "platform/async/BlockingWait.h"
#include "platform/async/SystemTimerSource.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/RealtimeChannel.h"
#include "platform/foundation/SystemClock.h"
#include "services/session/MacActivityRealtimeService.h"
#include "services/session/TasksRealtimeService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace zelvor::backend;
using SteadyClock = std::chrono::steady_clock;

namespace {

struct Change {
    QUuid taskId;
    QString title;
    SteadyClock::time_point committed;
    SteadyClock::time_point received;
    SteadyClock::time_point applied;
};

// Waits until the store has had no revision bump and no load for `quietMs`.
void waitUntilQuiet(MacDataStore &store, int quietMs)
{
    QElapsedTimer quiet;
    quiet.start();
    const QMetaObject::Connection bumps =
        QObject::connect(&store, &MacDataStore::revisionChanged, [&] { quiet.restart(); });
    runEventsUntil([&] { return !store.isLoadRunning() && quiet.elapsed() >= quietMs; }, 60000);
    QObject::disconnect(bumps);
}

// Held open tasks of the team projects, evenly spread over the list.
std::vector<Change> plannedChanges(const MacDataStore &store, int count)
{
    const QList<TaskItem> open = store.state().activeTasks.toList();
    std::vector<Change> changes;
    if (open.isEmpty())
        return changes;
    const qsizetype step = std::max<qsizetype>(1, open.size() / count);
    for (qsizetype i = 0; static_cast<int>(changes.size()) < count; i += step)
        changes.push_back(
            {open[i % open.size()].id, QStringLiteral("Realtime change %1").arg(changes.size()), {}, {}, {}});
    return changes;
}

// The writer's side, on a thread of its own with its own client and event loop.
void writeChanges(const BenchBackend &backend, std::vector<Change> &changes, std::atomic<size_t> &issued)
{
    BackendClient writer({backend.url, backend.serviceRoleKey, backend.url}, BackendClientOptions{}, nullptr,
                         std::make_shared<SystemClock>());
    for (size_t i = 0; i < changes.size(); ++i) {
        issued.store(i + 1, std::memory_order_release);
        const nlohmann::ordered_json patch = {{"title", changes[i].title.toStdString()}};
        zelvor::async::blockingWait(
            writer.from(QStringLiteral("tasks")).update(patch).eq(QStringLiteral("id"), changes[i].taskId).execute());
        changes[i].committed = SteadyClock::now();
    }
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

int run(const BenchBackend &backend, const QString &email, const QString &password, int count)
{
    BackendClient client({backend.url, backend.anonKey, backend.url}, BackendClientOptions{}, nullptr,
                         std::make_shared<SystemClock>());
    zelvor::async::blockingWait(client.auth().signInWithPassword(email, password));
    const QUuid user = client.auth().currentSession()->user.id;
    const auto timers = std::make_shared<zelvor::async::SystemTimerSource>();
    TasksRealtimeService tasks(client, timers);
    MacActivityRealtimeService activity(client, timers);
    BenchStore bench(
        client, user, [&tasks] { return tasks.authorizationEpoch(); },
        [&tasks] { return tasks.pipelineWorkingRevisionGate().revision; });
    bench.load();
    bench.settle();
    MacDataStore &store = bench.store();

    // Connected before the store follows the stream, so it sees each event just before the store does.
    QHash<QUuid, SteadyClock::time_point> received;
    QObject::connect(&tasks, &TasksRealtimeService::events, [&](const TaskRealtimeEvent &event) {
        if (event.task)
            received.insert(event.task->id, SteadyClock::now());
    });
    bench.sync().followRealtime(tasks, activity);
    tasks.start(user);
    activity.start(user);
    const bool subscribed = runEventsUntil(
        [&] {
            return tasks.connectionState() == TaskRealtimeConnectionState::connected && activity.channel()
                && activity.channel()->status() == RealtimeChannelStatus::Subscribed;
        },
        20000);
    if (!subscribed) {
        std::fprintf(stderr, "the realtime channels did not subscribe\n");
        return 1;
    }
    // A subscription asks for a reconciling reload; it must be over before the clock runs.
    waitUntilQuiet(store, 1500);

    std::vector<Change> changes = plannedChanges(store, count);
    if (static_cast<int>(changes.size()) != count) {
        std::fprintf(stderr, "the store holds no open task to change\n");
        return 1;
    }
    std::atomic<size_t> issued = 0;
    size_t firstPending = 0;
    size_t appliedCount = 0;
    QObject::connect(&store, &MacDataStore::revisionChanged, [&] {
        const auto now = SteadyClock::now();
        const size_t upTo = issued.load(std::memory_order_acquire);
        for (size_t i = firstPending; i < upTo; ++i) {
            Change &change = changes[i];
            if (change.applied != SteadyClock::time_point{})
                continue;
            const TaskItem *held = store.state().activeTasks.findKey(change.taskId);
            if (held && held->title == change.title) {
                change.applied = now;
                change.received = received.value(change.taskId);
                ++appliedCount;
            }
        }
        while (firstPending < upTo && changes[firstPending].applied != SteadyClock::time_point{})
            ++firstPending;
    });

    const auto started = SteadyClock::now();
    std::unique_ptr<QThread> writer(QThread::create([&] { writeChanges(backend, changes, issued); }));
    writer->start();
    runEventsUntil([&] { return writer->isFinished(); }, 300000);
    const auto written = SteadyClock::now();
    runEventsUntil([&] { return appliedCount == changes.size(); }, 10000);
    writer->wait();

    const auto millis = [](SteadyClock::time_point from, SteadyClock::time_point to) {
        return std::max(0.0, std::chrono::duration<double, std::milli>(to - from).count());
    };
    std::vector<double> latencies;
    std::vector<double> inStore;
    for (const Change &change : changes) {
        if (change.applied == SteadyClock::time_point{} || change.committed == SteadyClock::time_point{})
            continue;
        latencies.push_back(millis(change.committed, change.applied));
        if (change.received != SteadyClock::time_point{})
            inStore.push_back(millis(change.received, change.applied));
    }
    if (latencies.empty()) {
        std::fprintf(stderr, "no change reached the store\n");
        return 1;
    }
    const double seconds = std::chrono::duration<double>(written - started).count();
    std::printf(
        "realtime: %zu/%zu task changes applied to a store of %lld open tasks; writer committed %.0f changes/s\n",
        latencies.size(), changes.size(), static_cast<long long>(store.state().activeTasks.size()),
        static_cast<double>(changes.size()) / seconds);
    std::printf("commit to store revision: p50 %.2f ms  p99 %.2f ms  max %.2f ms  (target p99 <= 100 ms)\n",
                percentile(latencies, 0.5), percentile(latencies, 0.99), percentile(latencies, 1.0));
    if (!inStore.empty())
        std::printf("  of which from the decoded event to the bump: p50 %.3f ms  p99 %.3f ms  max %.3f ms\n",
                    percentile(inStore, 0.5), percentile(inStore, 0.99), percentile(inStore, 1.0));
    return latencies.size() == changes.size() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runWithBenchArguments(argc, argv, "changes", run);
}
