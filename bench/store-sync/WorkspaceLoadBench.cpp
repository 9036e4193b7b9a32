// Our side of the workspace load benchmark: signs in, then times full loads of the workspace
// through the store, each into a new store and directory, from the call to refreshWorkspace to
// the revision bump that publishes the ready phase (every query of the load answered, decoded
// and applied). The feed and directory look-ups that the store starts once ready are not the
// load's and the peer does not send them: they are let finish outside the timing. Prints one
// JSON line like the peer script: the best time in milliseconds and the rows the last load held.
//   zelvor_store_load_bench <settings.json> <email> <password> <runs>
// bench/store-sync/run.sh seeds a backend and drives it; without arguments it only says so.

#include "BenchBackend.h"
#include "BenchStore.h"

#include "platform/async/BlockingWait.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

using namespace zelvor::backend;

namespace {

int run(const BenchBackend &backend, const QString &email, const QString &password, int runs)
{
    BackendClient client({backend.url, backend.anonKey, backend.url}, BackendClientOptions{}, nullptr,
                         std::make_shared<SystemClock>());
    zelvor::async::blockingWait(client.auth().signInWithPassword(email, password));
    const QUuid user = client.auth().currentSession()->user.id;
    double best = 1e18;
    qsizetype open = 0, focus = 0, completed = 0, projects = 0;
    for (int i = 0; i < runs; ++i) {
        BenchStore bench(client, user);
        best = std::min(best, bench.load());
        const MacDataStore &store = bench.store();
        open = store.state().activeTasks.size() + store.state().personalActiveTasks.size();
        focus = store.state().focusTasks.size() + store.state().personalFocusTasks.size();
        completed = store.state().recentlyCompletedTasks ? store.state().recentlyCompletedTasks->size() : 0;
        projects = store.state().projects.size();
        bench.settle();
    }
    std::printf("{\"bestMs\":%.3f,\"projects\":%lld,\"openRows\":%lld,\"focusRows\":%lld,\"completedRows\":%lld}\n",
                best, static_cast<long long>(projects), static_cast<long long>(open), static_cast<long long>(focus),
                static_cast<long long>(completed));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runWithBenchArguments(argc, argv, "runs", run);
}
